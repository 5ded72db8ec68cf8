/*
 * Checks the results file from text lines to bytes on disk. The first tests compare exact bytes in
 * code page 932 and UTF-8 and count the characters that Shift_JIS cannot hold. The later ones
 * write into a temporary folder and check that a write either replaces the old file completely or
 * leaves it as it was, with no stray file beside it.
 */
#include "extract/results_file.h"

#include "platform/code_page.h"
#include "platform/user_error.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace velto {
namespace {

using test::TempFolder;

QByteArray Contents(const QString& path)
{
    // The marker text keeps a file that cannot be opened from passing as an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ResultsFile, EveryLineEndsInCrLfInCodePage932WithoutByteOrderMark)
{
    // The yen sign is expected as the single byte 0x5C, so it counts as kept and not as lost.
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
    // The lone surrogate 0xD800 has no valid encoding. It becomes U+FFFD (EF BF BD) in UTF-8 and
    // "?" in Shift_JIS, and the text around it stays.
    const QStringList lines = {QStringLiteral("\"撮影日時\""), QStringView(u"\"한\",\"ü\",\"¥\",\"😀\"").toString(),
                               QStringLiteral("\"a") + QChar(0xD800) + QStringLiteral("b\"")};
    EXPECT_EQ(ResultsFileBytes(lines, ResultsEncoding::Utf8),
              QByteArray("\xEF\xBB\xBF"
                         "\"\xE6\x92\xAE\xE5\xBD\xB1\xE6\x97\xA5\xE6\x99\x82\"\r\n"
                         "\"\xED\x95\x9C\",\"\xC3\xBC\",\"\xC2\xA5\",\"\xF0\x9F\x98\x80\"\r\n"
                         "\"a\xEF\xBF\xBD" "b\"\r\n"));
    // The emoji is two UTF-16 units but gives one "?", so a loss is counted by character and not
    // by unit.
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
    const ShiftJisLoss loss = CountShiftJisLoss(lines);
    EXPECT_EQ(loss.characters, 6);
    EXPECT_EQ(loss.lines, 2);
    EXPECT_EQ(loss.firstLine, 1);
    // One "?" in the Shift_JIS bytes for each character counted; encoding counts alike.
    const ShiftJisFile file = ShiftJisFileBytes(lines);
    EXPECT_EQ(file.bytes, ResultsFileBytes(lines));
    EXPECT_EQ(file.bytes.count('?'), 6);
    EXPECT_EQ(file.loss, loss);

    const QStringList kept = lines.mid(0, 1) + lines.mid(2, 1);
    EXPECT_EQ(CountShiftJisLoss(kept), ShiftJisLoss{});
    EXPECT_EQ(ShiftJisFileBytes(kept).loss, ShiftJisLoss{});
}

TEST(ResultsFile, AWrittenFileReplacesAnExistingOne)
{
    TempFolder folder;
    // The old content is longer than the new, so a write over it without truncation would leave a
    // visible tail.
    const QString path = folder.write("out.csv", {'o', 'l', 'd', ' ', 'a', 'n', 'd', ' ', 'l', 'o', 'n', 'g', 'e', 'r'});
    EXPECT_TRUE(WriteResultsFile(path, "new\r\n"));
    EXPECT_EQ(Contents(path), "new\r\n");
    // Hidden files are listed too, so a leftover temporary file with a dotted name would also fail
    // the test.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.csv"});

    // A stop that comes while the file is written leaves the old file and no new one.
    EXPECT_FALSE(WriteResultsFile(path, "newer\r\n", [] { return true; }));
    EXPECT_EQ(Contents(path), "new\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.csv"});
}

TEST(ResultsFile, AFileThatCannotBeCreatedLeavesWhatWasThere)
{
    TempFolder folder;
    const QString path = folder.write("readonly/out.csv", {'o', 'l', 'd'});
    try {
        WriteResultsFile(folder.path() + "/missing/out.csv", "new");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const UserError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("ファイル \"%1/missing/out.csv\" を作成できません。No such file or directory").arg(folder.path()));
    }

    // Mode 0555 still lets the folder be listed and entered, but no file can be created or renamed
    // in it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path() + "/readonly").constData(), 0555), 0);
    {
        test::EnforcedPermissions permissions;
        // Root normally bypasses permission bits and the write would then succeed, so the check
        // means something only where they are enforced.
        if (!permissions.enforced())
            GTEST_SKIP() << "this machine cannot make root respect permission bits";
        EXPECT_THROW(WriteResultsFile(path, "new"), UserError);
    }
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(QDir(folder.path() + "/readonly").entryList(QDir::Files | QDir::Hidden), QStringList{"out.csv"});
}

}  // namespace
}  // namespace velto
