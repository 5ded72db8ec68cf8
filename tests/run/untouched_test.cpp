#include "run/run_extraction.h"
#include "tests/fixtures/quiet_host.h"
#include "tests/fixtures/record_harness.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace velto {
namespace {

using test::Bytes;

// What reading a photograph must leave as it was: its bytes, its mode, its times to the
// nanosecond. The change time moves with any write, chmod or utime, even one that puts the
// modification time back.
struct FileState {
    Bytes bytes;
    mode_t mode = 0;
    timespec modified{};
    timespec changed{};
};

FileState StateOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &status), 0) << qPrintable(path);
    return {test::ReadFileBytes(path.toStdString()), status.st_mode, status.st_mtim, status.st_ctim};
}

bool operator==(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST(Untouched, ARunLeavesEveryPhotographAsItWas)
{
    // Copies of the real samples, with a modification time that has nanoseconds, made
    // read-only. Tests run as root, for whom 0444 stops no write: the comparison is the check.
    test::TempFolder folder;
    const QStringList names =
        QDir(QStringLiteral(VELTO_SAMPLES_DIR)).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    const timespec oddTime{1614834367, 123456789};
    for (const QString& name : names) {
        const QString copy = folder.path() + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELTO_SAMPLES_DIR "/") + name, copy));
        const timespec times[2] = {oddTime, oddTime};
        ASSERT_EQ(::utimensat(AT_FDCWD, copy.toLocal8Bit().constData(), times, 0), 0);
        ASSERT_EQ(::chmod(copy.toLocal8Bit().constData(), 0444), 0);
    }
    std::vector<FileState> before;
    for (const QString& name : names)
        before.push_back(StateOf(folder.path() + QLatin1Char('/') + name));

    TargetLists targets;
    std::vector<NativePath> nativeNames;
    for (const QString& name : names)
        nativeNames.push_back(NativePath::fromBytes(QFile::encodeName(name)));
    targets.appendFolder(NativePath::fromBytes(QFile::encodeName(folder.path())), nativeNames);
    const ColumnOptions options;  // all eight columns
    const LocaleFormats locale = test::JapaneseFormats();
    test::QuietHost host;
    QStringList ResultLines;
    RunContext context{targets, options, locale, host, ResultLines};
    // Five of the samples carry a wanted Exif value: the run did read the files.
    ASSERT_EQ(RunExtraction(context).records, 5);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), names)
        << "a run left a file behind";
    for (std::size_t i = 0; i < before.size(); ++i) {
        const QString& name = names[static_cast<qsizetype>(i)];
        const FileState after = StateOf(folder.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(after.bytes == before[i].bytes) << qPrintable(name);
        EXPECT_EQ(after.mode, before[i].mode) << qPrintable(name);
        EXPECT_TRUE(after.modified == oddTime) << qPrintable(name);
        EXPECT_TRUE(after.changed == before[i].changed) << qPrintable(name);
    }
}

}  // namespace
}  // namespace velto
