#include "run/extraction_job.h"

#include "run/read_ahead.h"
#include "run/run_messages.h"
#include "formats/format_table.h"
#include "text/system_error_text.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/record_harness.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace velto {
namespace {

using Kind = RunOutcome::Kind;
using test::TempFolder;

test::Bytes PhotoWithModel(const std::string& model)
{
    return test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
}

// Writes down what a run reports, on the job's thread, and can stop it from there: the moment
// of the stop is then exactly known.
class RecordingHost : public RunHost {
public:
    // Stops the run once it has reported that many folders, or before that file, or only
    // once the last file has been read: too late for the question asked before it.
    std::optional<qsizetype> stopAtFolders;
    std::optional<qsizetype> stopAtFile;
    bool stopAfterLastFile = false;
    mutable std::atomic<bool> stop{false};

    void foldersGathered(qsizetype count) override
    {
        folders.push_back(count);
        if (stopAtFolders && count == *stopAtFolders)
            stop = true;
    }
    void readingStarted(qsizetype count) override
    {
        readingBegan = true;
        fileCount = count;
    }
    void readingFile(qsizetype filesDone) override
    {
        files.push_back(filesDone);
        if (stopAtFile && filesDone >= *stopAtFile)
            stop = true;
    }
    bool stopRequested() const override
    {
        const bool stopNow = stop;
        if (stopAfterLastFile && !files.empty() && files.back() == fileCount - 1)
            stop = true;
        return stopNow;
    }

    void finished(RunOutcome outcome)
    {
        std::lock_guard lock(mutex);
        result = std::move(outcome);
        ended.notify_all();
    }

    RunOutcome wait()
    {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return result.has_value(); });
        return *result;
    }

    std::vector<qsizetype> folders;
    std::vector<qsizetype> files;
    bool readingBegan = false;
    qsizetype fileCount = 0;

private:
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<RunOutcome> result;
};

RunRequest RequestFor(const QString& folder, bool includeSubfolders = false)
{
    RunRequest request;
    request.folder = NativePath::fromBytes(QFile::encodeName(folder));
    request.includeSubfolders = includeSubfolders;
    request.locale = test::JapaneseFormats();
    return request;
}

RunOutcome RunToTheEnd(RunRequest request, RecordingHost& host)
{
    ExtractionJob job(std::move(request), host, [&](RunOutcome outcome) { host.finished(std::move(outcome)); });
    return host.wait();
}

TEST(ExtractionJob, ChecksTheFolderThenTheColumnsThenTheTargets)
{
    TempFolder folder;
    folder.write("photos/a.jpg", PhotoWithModel("A"));
    folder.makeFolder("empty/sub");
    ::symlink("/nowhere", QFile::encodeName(folder.path() + "/empty/link").constData());

    RecordingHost missing;
    RunRequest noColumns = RequestFor(folder.path() + "/missing");
    noColumns.options.SelectedColumns.clear();
    EXPECT_EQ(RunToTheEnd(noColumns, missing).kind, Kind::NotAFolder);

    RecordingHost columns;
    noColumns.folder = NativePath::fromBytes(QFile::encodeName(folder.path() + "/photos"));
    EXPECT_EQ(RunToTheEnd(noColumns, columns).kind, Kind::NoColumns);

    RecordingHost empty;
    const RunOutcome none = RunToTheEnd(RequestFor(folder.path() + "/empty", true), empty);
    EXPECT_EQ(none.kind, Kind::NoTargets);
    EXPECT_EQ(none.skipNote, QString());  // a link that leads nowhere is no folder
    EXPECT_FALSE(empty.readingBegan);
}

TEST(ExtractionJob, ReadsWhatTheWindowListedOrListsTheFolderItself)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", PhotoWithModel("B"));

    RecordingHost listedItself;
    const RunOutcome all = RunToTheEnd(RequestFor(folder.path()), listedItself);
    EXPECT_EQ(all.kind, Kind::Completed);
    EXPECT_EQ(all.records, 2);
    ASSERT_EQ(all.ResultLines.size(), 3);
    EXPECT_TRUE(all.ResultLines[2].contains("\"B\""));
    EXPECT_TRUE(listedItself.readingBegan);

    // The names as the window listed them are taken as they stand.
    RecordingHost listed;
    RunRequest request = RequestFor(folder.path());
    request.folderListing = PhotoListing{{}, {NativePath::fromBytes("b.jpg")}, {}};
    const RunOutcome one = RunToTheEnd(request, listed);
    EXPECT_EQ(one.records, 1);
    EXPECT_TRUE(one.ResultLines.last().contains("\"B\""));
}

// A photograph removed after the listing is passed over; a file that cannot be opened fails
// the run, which keeps the lines read before it and the files without a line so far.
TEST(ExtractionJob, AVanishedFileIsPassedOverAndOneThatCannotBeOpenedFailsTheRunKeepingTheLinesBefore)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", PhotoWithModel("B"));
    folder.write("d.jpg", PhotoWithModel("D"));
    RunRequest request = RequestFor(folder.path());
    request.folderListing = ListTargetFiles(QFile::encodeName(folder.path()), TargetKinds::JpegOnly);
    std::vector<NativePath>& names = request.folderListing->names;
    names.insert(names.begin() + 2, NativePath::fromBytes("c_loop.jpg"));
    ::unlink(QFile::encodeName(folder.path() + "/b.jpg").constData());

    RecordingHost vanished;
    RunRequest withoutLoop = request;
    withoutLoop.folderListing->names.erase(withoutLoop.folderListing->names.begin() + 2);
    const RunOutcome passedOver = RunToTheEnd(withoutLoop, vanished);
    EXPECT_EQ(passedOver.kind, Kind::Completed);
    EXPECT_EQ(passedOver.records, 2);
    ASSERT_EQ(passedOver.withoutLines.size(), 1);
    EXPECT_EQ(passedOver.withoutLines.reasonText(0), QStringLiteral("読む前に無くなりました"));

    ASSERT_EQ(::symlink("c_loop.jpg", QFile::encodeName(folder.path() + "/c_loop.jpg").constData()), 0);
    RecordingHost observer;
    const RunOutcome outcome = RunToTheEnd(request, observer);
    EXPECT_EQ(outcome.kind, Kind::CannotOpen);
    EXPECT_EQ(OutcomeMessage(outcome),
              QStringLiteral("ファイル %1/c_loop.jpg は開けません。 %2 ").arg(folder.path(), SystemErrorText(ELOOP)));
    EXPECT_EQ(outcome.records, 1);
    EXPECT_EQ(outcome.ResultLines.size(), 2);
    EXPECT_EQ(outcome.withoutLines.size(), 2);
}

// A stop asked for while the folders are gathered ends the walk at the folder it is at.
TEST(ExtractionJob, AStopWhileGatheringEndsAtTheNextFolder)
{
    TempFolder folder;
    for (int i = 0; i < 200; ++i)
        folder.write(QString("f%1/a.jpg").arg(i, 3, 10, QChar('0')), PhotoWithModel("M"));
    RecordingHost observer;
    observer.stopAtFolders = 10;
    const RunOutcome outcome = RunToTheEnd(RequestFor(folder.path(), true), observer);
    EXPECT_EQ(outcome.kind, Kind::Stopped);
    EXPECT_EQ(OutcomeMessage(outcome), QStringLiteral("中止しました。"));
    ASSERT_FALSE(observer.folders.empty());
    EXPECT_EQ(observer.folders.back(), 10);
    EXPECT_FALSE(observer.readingBegan);
}

// A stop asked for while the files are read ends the run at the next file, with the lines so
// far, and every thread of the run has ended when the job is gone.
TEST(ExtractionJob, AStopWhileReadingEndsAtTheNextFileWithTheLinesSoFar)
{
    TempFolder folder;
    folder.writeMany(".", 4000, PhotoWithModel("M"));
    RecordingHost observer;
    observer.stopAtFile = 800;
    const RunOutcome outcome = RunToTheEnd(RequestFor(folder.path()), observer);
    EXPECT_EQ(outcome.kind, Kind::Stopped);
    EXPECT_TRUE(OutcomeMessage(outcome).startsWith(QStringLiteral("中止しました。\r\n")));
    // The stop comes before file 800; the run takes at most the file it is at.
    EXPECT_GE(outcome.records, 1);
    EXPECT_LE(outcome.records, 801);
    EXPECT_EQ(outcome.ResultLines.size(), outcome.records + 1);
    EXPECT_EQ(observer.files.back(), 800);
    EXPECT_EQ(ReadAhead::runningWorkers(), 0);
}

// A stop the user asks for once the last file has been read comes too late to end the run
// early: the run went through, and says so.
TEST(ExtractionJob, AStopAskedForAfterTheLastFileWasReadLeavesTheRunCompleted)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", PhotoWithModel("B"));
    RecordingHost observer;
    observer.stopAfterLastFile = true;
    const RunOutcome outcome = RunToTheEnd(RequestFor(folder.path()), observer);
    EXPECT_EQ(outcome.kind, Kind::Completed);
    EXPECT_EQ(outcome.records, 2);
    EXPECT_EQ(OutcomeMessage(outcome), QStringLiteral("2件のデータを抽出しました。"));
    EXPECT_TRUE(observer.stop);  // the stop was asked for, after the last question
}

// A job given up before its end (the window destroyed), its host asking the run to stop,
// waits for its thread.
TEST(ExtractionJob, EndingAJobStopsItAndWaitsForItsThread)
{
    TempFolder folder;
    folder.writeMany(".", 4000, PhotoWithModel("M"));
    RecordingHost observer;
    {
        ExtractionJob job(RequestFor(folder.path()), observer,
                          [&](RunOutcome outcome) { observer.finished(std::move(outcome)); });
        observer.stop = true;
    }
    EXPECT_EQ(ReadAhead::runningWorkers(), 0);
    const RunOutcome outcome = observer.wait();  // already there: finished came before the join
    EXPECT_EQ(outcome.kind, Kind::Stopped);
}

}  // namespace
}  // namespace velto
