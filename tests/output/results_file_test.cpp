#include "output/results_file.h"

#include "text/code_page.h"
#include "files/file_replacement.h"
#include "text/system_error_text.h"
#include "text/user_error.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/failing_file_systems.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace velto {
namespace {

using test::TempFolder;

const QByteArray kOld = "old results, kept byte for byte\r\n";

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QString CannotCreate(const QString& path, int error)
{
    return QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(path, SystemErrorText(error));
}

// The text of the error a save raises, or "<saved>" when it succeeded.
QString SaveOutcome(const QString& path, const QByteArray& bytes)
{
    try {
        WriteResultsFile(path, bytes);
        return QStringLiteral("<saved>");
    } catch (const UserError& error) {
        return error.text();
    }
}

TEST(ResultsFile, EveryLineEndsInCrLfInCodePage932WithoutByteOrderMark)
{
    EXPECT_EQ(ResultsFileBytes({QStringLiteral("\"撮影日時\""), QStringLiteral("\"a\",\"¥\"")}),
              QByteArray("\"\x8E\x42\x89\x65\x93\xFA\x8E\x9E\"\r\n\"a\",\"\x5C\"\r\n"));
    EXPECT_EQ(ResultsFileBytes({}), QByteArray());

    // A run's worth of lines comes out as the whole text would.
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines.append(QStringLiteral("\"写真%1.jpg\",\"髙\"").arg(i));
    EXPECT_EQ(ResultsFileBytes(lines), EncodeAnsi(lines.join("\r\n") + "\r\n"));
}

TEST(ResultsFile, Utf8KeepsEveryCharacterBehindAByteOrderMark)
{
    const QStringList lines = {QStringLiteral("\"撮影日時\""), QStringView(u"\"한\",\"ü\",\"¥\",\"😀\"").toString(),
                               QStringLiteral("\"a") + QChar(0xD800) + QStringLiteral("b\"")};
    EXPECT_EQ(ResultsFileBytes(lines, ResultsEncoding::Utf8),
              QByteArray("\xEF\xBB\xBF"
                         "\"\xE6\x92\xAE\xE5\xBD\xB1\xE6\x97\xA5\xE6\x99\x82\"\r\n"
                         "\"\xED\x95\x9C\",\"\xC3\xBC\",\"\xC2\xA5\",\"\xF0\x9F\x98\x80\"\r\n"
                         "\"a\xEF\xBF\xBD" "b\"\r\n"));
    EXPECT_EQ(ResultsFileBytes(lines, ResultsEncoding::ShiftJis),
              QByteArray("\"\x8E\x42\x89\x65\x93\xFA\x8E\x9E\"\r\n\"?\",\"?\",\"\x5C\",\"?\"\r\n\"a?b\"\r\n"));

    QStringList many;
    for (int i = 0; i < 5000; ++i)
        many.append(QStringLiteral("\"写真%1.jpg\",\"한국어 %1\"").arg(i));
    EXPECT_EQ(ResultsFileBytes(many, ResultsEncoding::Utf8), "\xEF\xBB\xBF" + (many.join("\r\n") + "\r\n").toUtf8());
}

TEST(ResultsFile, CountsWhatShiftJisWouldLose)
{
    const QStringList lines = {
        QStringLiteral("\"撮影日時\",\"髙\",\"¥\""),                          // all in code page 932
        QStringView(u"\"Porträtt på Eva\",\"한국\"").toString(),              // four characters
        QStringLiteral("plain"),
        QStringView(u"\"😀\"").toString() + QChar(0xDC00),                   // a pair and a lone half
    };
    const ShiftJisFile file = ShiftJisFileBytes(lines);
    EXPECT_EQ(file.loss.characters, 6);
    EXPECT_EQ(file.loss.lines, 2);
    EXPECT_EQ(file.loss.firstLine, 1);
    // One "?" in the Shift_JIS bytes for each character counted.
    EXPECT_EQ(file.bytes, ResultsFileBytes(lines));
    EXPECT_EQ(file.bytes.count('?'), 6);

    const QStringList kept = lines.mid(0, 1) + lines.mid(2, 1);
    EXPECT_EQ(ShiftJisFileBytes(kept).loss, ShiftJisLoss{});
}

TEST(ResultsFile, AWrittenFileReplacesAnExistingOneKeepingItsPermissionsAndLinks)
{
    TempFolder folder;
    const QString path = folder.write("out.csv", {'o', 'l', 'd', ' ', 'a', 'n', 'd', ' ', 'l', 'o', 'n', 'g', 'e', 'r'});
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_TRUE(WriteResultsFile(path, "new\r\n"));
    EXPECT_EQ(Contents(path), "new\r\n");
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                            QFile::ReadGroup);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"out.csv"});

    // Saved through a link, the file it points to is replaced and the link stays.
    ASSERT_TRUE(QFile::link(path, folder.path() + "/link.csv"));
    EXPECT_TRUE(WriteResultsFile(folder.path() + "/link.csv", "through the link\r\n"));
    EXPECT_EQ(Contents(path), "through the link\r\n");
    EXPECT_TRUE(QFileInfo(folder.path() + "/link.csv").isSymLink());

    // A stop that comes while the file is written leaves the old file and no new one.
    EXPECT_FALSE(WriteResultsFile(path, "newer\r\n", [] { return true; }));
    EXPECT_EQ(Contents(path), "through the link\r\n");
    EXPECT_EQ(FilesIn(folder.path()), (QStringList{"link.csv", "out.csv"}));
}

// Fails one of the calls of a save as a full disk, a size limit or a vanished folder would:
// the given call's given turn fails with the error. Writes take at most 7 bytes a call, so a
// save of a few lines makes many of them.
class FailingCalls : public FileCalls {
public:
    enum class Call { Create, Write, Sync, Close, Rename };
    FailingCalls(Call call, int turn, int error) : call_(call), turn_(turn), error_(error) {}

    int create(const char* path, mode_t mode) override { return fails(Call::Create) ? -1 : FileCalls::create(path, mode); }
    ssize_t write(int fd, const void* data, std::size_t size) override
    {
        return fails(Call::Write) ? -1 : FileCalls::write(fd, data, std::min<std::size_t>(size, 7));
    }
    int sync(int fd) override { return fails(Call::Sync) ? -1 : FileCalls::sync(fd); }
    int close(int fd) override
    {
        // The descriptor is released either way, as the system's close releases it.
        const int closed = FileCalls::close(fd);
        return fails(Call::Close) ? -1 : closed;
    }
    int rename(const char* from, const char* to) override
    {
        return fails(Call::Rename) ? -1 : FileCalls::rename(from, to);
    }

private:
    bool fails(Call call)
    {
        if (call != call_ || ++seen_ != turn_)
            return false;
        errno = error_;
        return true;
    }

    Call call_;
    int turn_;
    int error_;
    int seen_ = 0;
};

TEST(ResultsFile, AFailedCallAnywhereLeavesTheOldFileAndNoNewOne)
{
    using Call = FailingCalls::Call;
    const struct {
        Call call;
        int turn;
        int error;
        bool writeError;  // otherwise the file cannot be created
    } cases[] = {
        {Call::Create, 1, EACCES, false}, {Call::Create, 1, ENOENT, false}, {Call::Write, 1, ENOSPC, true},
        {Call::Write, 3, EDQUOT, true},   {Call::Write, 5, EFBIG, true},    {Call::Write, 2, EIO, true},
        {Call::Sync, 1, EIO, true},       {Call::Sync, 1, ENOSPC, true},    {Call::Close, 1, EIO, true},
        {Call::Rename, 1, EISDIR, false}, {Call::Rename, 1, ENOENT, false},
    };
    const QByteArray bytes = ResultsFileBytes({QStringLiteral("\"題名\",\"機種\""), QStringLiteral("\"夏\",\"D70\""),
                                               QStringLiteral("\"秋\",\"Canon EOS 40D\"")});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "call " << static_cast<int>(c.call) << ", turn " << c.turn << ", errno "
                                          << c.error);
        TempFolder folder;
        const QString path = folder.write("old.CSV", test::Bytes(kOld.begin(), kOld.end()));
        FailingCalls calls(c.call, c.turn, c.error);
        try {
            ReplaceFile(QFile::encodeName(path), bytes, {}, calls);
            ADD_FAILURE() << "reported success";
        } catch (const FileReplacementError& failure) {
            EXPECT_EQ(failure.stage() == FileReplacementError::Stage::Write, c.writeError);
            EXPECT_EQ(failure.error(), c.error);
        }
        EXPECT_EQ(Contents(path), kOld);
        EXPECT_EQ(FilesIn(folder.path()), QStringList{"old.CSV"});
    }
}

TEST(ResultsFile, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile)
{
    // Below any buffer a file class keeps, so the bytes reach the system only when the file is
    // closed: a failure there must fail the save as well.
    QByteArray bytes;
    while (bytes.size() < 10000)
        bytes += "\"2008:05:30 15:56:01\",\"Canon EOS 40D\"\r\n";
    for (const QByteArray& old : {kOld, QByteArray(20000, 'x')}) {
        TempFolder folder;
        const QString path = folder.write("old.CSV", test::Bytes(old.begin(), old.end()));
        QString outcome;
        {
            test::FileSizeLimit limit(4096);
            outcome = SaveOutcome(path, bytes);
        }
        EXPECT_EQ(outcome, kWriteError);
        EXPECT_EQ(Contents(path), old);
        EXPECT_EQ(FilesIn(folder.path()), QStringList{"old.CSV"});
    }
}

TEST(ResultsFile, AFileThatCannotBeCreatedLeavesWhatWasThere)
{
    TempFolder folder;
    // A folder removed after the file was chosen.
    const QString gone = folder.makeFolder("gone");
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(SaveOutcome(gone + "/out.csv", "new"), CannotCreate(gone + "/out.csv", ENOENT));

    // A folder where the file should be.
    const QString isFolder = folder.makeFolder("out.csv");
    EXPECT_EQ(SaveOutcome(isFolder, "new"), CannotCreate(isFolder, EISDIR));
    EXPECT_TRUE(QFileInfo(isFolder).isDir());

    // A folder, and a file, that may not be written.
    const QString path = folder.write("readonly/out.csv", {'o', 'l', 'd'});
    const QString readOnlyFile = folder.write("readonly.csv", {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path() + "/readonly").constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnlyFile).constData(), 0444), 0);
    {
        test::EnforcedPermissions permissions;
        if (!permissions.enforced())
            GTEST_SKIP() << "this machine cannot make root respect permission bits";
        EXPECT_EQ(SaveOutcome(path, "new"), CannotCreate(path, EACCES));
        EXPECT_EQ(SaveOutcome(readOnlyFile, "new"), CannotCreate(readOnlyFile, EACCES));
    }
    ::chmod(QFile::encodeName(folder.path() + "/readonly").constData(), 0755);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Contents(readOnlyFile), "old");
    EXPECT_EQ(FilesIn(folder.path() + "/readonly"), QStringList{"out.csv"});
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"readonly.csv"});
}

TEST(ResultsFile, AFullFileSystemFailsTheSaveAndKeepsTheOldFile)
{
    test::SmallFileSystem disk;
    if (!disk.available())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = disk.path() + "/old.CSV";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOld);
    }
    ASSERT_TRUE(disk.fill());
    EXPECT_EQ(SaveOutcome(path, QByteArray(10000, 'r')), kWriteError);
    EXPECT_EQ(Contents(path), kOld);
    EXPECT_EQ(FilesIn(disk.path()), (QStringList{"filler", "old.CSV"}));
}

}  // namespace
}  // namespace velto
