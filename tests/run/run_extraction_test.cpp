/*
 * Runs RunExtraction over photographs written to temporary folders, and over the sample folder,
 * and checks the lines, rows, counts and unread files it leaves. RunFixture owns what a RunContext
 * works on: a test fills its targets and options, runs it, then looks at the fixture and the
 * returned Extraction. During the run a RecordingHost takes the progress calls, counts files and
 * can ask for a stop. Where reading ahead is tested, a run with one reader over the same target
 * lists gives the expected result.
 */
#include "run/run_extraction.h"

#include "formats/format_table.h"
#include "output/results_file.h"
#include "files/batched_first_reads.h"
#include "text/system_error_text.h"
#include "run/progress.h"
#include "run/target_collection.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/process_state.h"
#include "tests/fixtures/record_harness.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

namespace velto {
namespace {

using test::Bytes;
using test::TempFolder;

// Stands in for the window: it records what the run reports and can slow or stop it. Its counts
// add up over several runs, so a test that counts anew needs a new host.
class RecordingHost : public RunHost {
public:
    void foldersGathered(qsizetype) override { noteThread(); }
    void readingStarted(qsizetype fileCount) override
    {
        noteThread();
        // Needed before the first readingFile, which uses the meter without asking whether it is
        // there. A second run on the same host gets a fresh meter, while positions and
        // filesStarted go on from the first.
        meter.emplace(fileCount);
    }
    void readingFile(qsizetype filesDone) override
    {
        noteThread();
        // The positions the window's bar takes from these counts.
        if (const std::optional<int> position = meter->positionBefore(filesDone))
            positions.push_back(*position);
        // Counted before the run asks stopRequested about this file, so the count includes a file
        // that is announced but then not read.
        ++filesStarted;
        // A sample taken at each file's start; workers that come and go between two starts are not
        // seen.
        mostWorkers = std::max(mostWorkers, ReadAhead::runningWorkers());
        // Holds up the run's own thread as a slow window would; with the default of zero the run
        // goes on at once.
        std::this_thread::sleep_for(timePerStep);
    }
    // Compares for equality, so the answer is true just between the announcement of that file and
    // the next one. With stopAtFile 3 the third readingFile raises the count to 3 and the run ends
    // with two files read. The default -1 matches no count.
    bool stopRequested() const override { return filesStarted == stopAtFile; }

    std::vector<int> positions;
    int filesStarted = 0;
    int stopAtFile = -1;  // the file before which the user asks the run to stop (counted from 1)
    // Counted instead of asserted on the spot, so that a test can expect 0 once the run is over.
    int callsFromOtherThreads = 0;
    std::chrono::microseconds timePerStep{0};
    int mostWorkers = 0;  // read-ahead workers running at a file's start

private:
    void noteThread()
    {
        if (std::this_thread::get_id() != runThread_)
            ++callsFromOtherThreads;
    }
    std::optional<ProgressMeter> meter;
    // Taken when the host is made, so the host has to be created on the thread that will call
    // RunExtraction; otherwise every noted call would count as foreign.
    std::thread::id runThread_ = std::this_thread::get_id();
};

Bytes PhotoWithModel(const std::string& model)
{
    // Tag 0x0110 in the first directory is the camera model. This single value is enough for a
    // record, and the text given comes back in the CameraModel column.
    return test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
}

// A readable JPEG without Exif: it gives no record, yet does not end a run, and is listed among
// the files without lines.
const Bytes kPhotoWithoutExif = test::JpegBuilder().app0().build();

// Everything a run needs, with defaults that a test changes before run(). The context works on
// these members, so the fixture must outlive any RunContext built from it.
struct RunFixture {
    TargetLists targets;
    ColumnOptions options;
    LocaleFormats locale = test::JapaneseFormats();
    RecordingHost host;
    // The run changes this list in place. Tests put lines here beforehand to see whether a run
    // replaces them or leaves them.
    QStringList ResultLines;
    ReadAheadLimits readAhead;
    RecordForms forms = RecordForms::Lines;
    std::vector<RecordRow> ResultRows;
    FilesWithoutLines withoutLines;

    // Adds a folder with the given names; they must be added folder by folder.
    void addFolder(const QString& folder, const QStringList& names)
    {
        std::vector<NativePath> nativeNames;
        // The names become UTF-8 bytes here. A name in another encoding would not survive as a
        // QString, so such names go to targets.appendFolder directly.
        for (const QString& name : names)
            nativeNames.push_back(NativePath::fromBytes(name.toUtf8()));
        targets.appendFolder(NativePath::fromBytes(folder.toUtf8()), nativeNames);
    }

    Extraction run()
    {
        // The values go in by position and must follow the order of RunContext's members. The rows
        // and the files without lines are not passed in; they start anew with each context.
        RunContext context{targets, options, locale, host, ResultLines, readAhead, forms};
        const Extraction extraction = RunExtraction(context);
        // The context ends with this method, so its rows and list are moved out first. They
        // replace those of an earlier run.
        ResultRows = std::move(context.ResultRows);
        withoutLines = std::move(context.withoutLines);
        return extraction;
    }
};

// Photographs of eight kinds for folders of generated files: four give a record (a model,
// a GPS place, Motorola order, an Exif segment beyond the first block), four give none (no
// Exif, XMP first, cut short, empty).
std::vector<Bytes> KindsOfPhotograph()
{
    using test::Ifd;
    using test::JpegBuilder;
    using test::TiffBuilder;
    // The place is 35° 39' 12.3" N, 139° 44' 0" E: each coordinate is three fractions for degrees,
    // minutes and seconds, and 123/10 gives the 12.3.
    const Bytes gps = TiffBuilder()
                          .text(Ifd::Gps, 0x0001, "N")
                          .rationals(Ifd::Gps, 0x0002, {{35, 1}, {39, 1}, {123, 10}})
                          .text(Ifd::Gps, 0x0003, "E")
                          .rationals(Ifd::Gps, 0x0004, {{139, 1}, {44, 1}, {0, 1}})
                          .build();
    // Big-endian byte order, with an artist in Japanese and a time on a leap day.
    const Bytes motorola = TiffBuilder(test::ByteOrder::Motorola)
                               .text(Ifd::Zero, 0x013B, "作者")
                               .text(Ifd::Exif, 0x9003, "2020:02:29 23:59:58")
                               .build();
    // The order matters to the callers: indices 0 to 3 give a record and 4 to 7 give none, so
    // every full round of eight files adds four records. A test also finds the fourth kind by its
    // comment "far out".
    return {
        PhotoWithModel("Model"),
        test::JpegWithExif(gps),
        test::JpegWithExif(motorola),
        JpegBuilder().segment(0xE2, Bytes(20000, 7)).exif(TiffBuilder().userComment("ASCII", "far out").build()).build(),
        kPhotoWithoutExif,
        JpegBuilder().segment(0xE1, {'h', 't', 't', 'p'}).exif(TiffBuilder().text(Ifd::Zero, 0x0110, "M").build()).build(),
        Bytes{0xFF, 0xD8, 0xFF, 0xE1},
        Bytes{},
    };
}

// Writes fileCount photographs of every kind in turn into folders of 100 below root and
// adds them to the run's target lists.
void AddGeneratedFolders(RunFixture& run, const TempFolder& root, int fileCount)
{
    const std::vector<Bytes> kinds = KindsOfPhotograph();
    for (int first = 0; first < fileCount; first += 100) {
        const QString folder = QStringLiteral("folder%1").arg(first / 100);
        QStringList names;
        // The last folder takes what is left: 250 files would make folders of 100, 100 and 50.
        for (int i = first; i < std::min(first + 100, fileCount); ++i) {
            names.append(QStringLiteral("IMG_%1.jpg").arg(i));
            // The kind follows the running number and does not start again in each folder.
            // IMG_100, the first of folder1, has 100 % 8 = 4 and is thus a photograph without
            // Exif.
            root.write(folder + QLatin1Char('/') + names.last(), kinds[static_cast<std::size_t>(i) % kinds.size()]);
        }
        // Added after its files are written and before the next folder begins, which keeps the
        // target lists in the order of the numbers.
        run.addFolder(root.path() + QLatin1Char('/') + folder, names);
    }
}

TEST(RunExtraction, CollectsOneLinePerRecordBehindTheHeader)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", kPhotoWithoutExif);
    folder.write("c.jpg", PhotoWithModel("C"));
    RunFixture run;
    run.options.SelectedColumns = {Column::FileName, Column::CameraModel};
    run.addFolder(folder.path(), {"a.jpg", "b.jpg", "c.jpg"});
    // A run that finds records replaces earlier lines, so "old" must be gone afterwards.
    run.ResultLines = {QStringLiteral("old")};

    EXPECT_EQ(run.run().records, 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"ファイル名\",\"機種モデル名\""), QStringLiteral("\"a.jpg\",\"A\""),
                                            QStringLiteral("\"c.jpg\",\"C\"")}));
    // b.jpg gives no record but is still announced to the host, hence three files for two records.
    EXPECT_EQ(run.host.filesStarted, 3);
    // These equal 100 * filesDone / 3 + 1 in whole numbers: 1, 34 and 67 for 0, 1 and 2 files
    // done.
    EXPECT_EQ(run.host.positions, (std::vector<int>{1, 34, 67}));

    // The second run uses the same target lists, and its two lines replace the three before
    // instead of following them.
    run.options.HeaderLine = false;
    EXPECT_EQ(run.run().records, 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"a.jpg\",\"A\""), QStringLiteral("\"c.jpg\",\"C\"")}));
}

// A run keeps only the forms of its records it is asked for: the lines, the rows or both;
// the records are counted alike, and a run of rows alone leaves the lines as they were.
TEST(RunExtraction, KeepsTheFormsOfItsRecordsAskedFor)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", kPhotoWithoutExif);
    // A value that begins with an equals sign shows the difference between the forms: the line
    // carries an apostrophe before it, the row keeps the plain value.
    folder.write("c.jpg", PhotoWithModel("=C"));
    const QStringList lines{QStringLiteral("\"ファイル名\",\"機種モデル名\""), QStringLiteral("\"a.jpg\",\"A\""),
                            QStringLiteral("\"c.jpg\",\"'=C\"")};
    // Rows hold records alone; the header appears in the lines but not here.
    const std::vector<std::vector<QString>> rows{{"a.jpg", "A"}, {"c.jpg", "=C"}};
    const QStringList old{QStringLiteral("old")};
    struct Case {
        RecordForms forms;
        QStringList lines;
        std::vector<std::vector<QString>> rows;
    };
    // The middle case asks for rows alone and therefore expects the old line to be still there;
    // the other two expect new lines.
    for (const Case& c : {Case{RecordForms::Lines, lines, {}}, Case{RecordForms::Rows, old, rows},
                          Case{RecordForms::LinesAndRows, lines, rows}}) {
        SCOPED_TRACE(static_cast<int>(c.forms));
        RunFixture run;
        run.options.SelectedColumns = {Column::FileName, Column::CameraModel};
        run.addFolder(folder.path(), {"a.jpg", "b.jpg", "c.jpg"});
        run.ResultLines = old;
        run.forms = c.forms;

        EXPECT_EQ(run.run().records, 2);
        EXPECT_EQ(run.ResultLines, c.lines);
        // The fields are views into a row's text, so they are copied into strings that can be
        // compared with the expected ones.
        std::vector<std::vector<QString>> rowTexts;
        for (const RecordRow& row : run.ResultRows) {
            rowTexts.emplace_back();
            for (const QStringView field : row.fields())
                rowTexts.back().push_back(field.toString());
        }
        EXPECT_EQ(rowTexts, c.rows);
        // b.jpg is listed as a file without a line whichever form was asked for.
        EXPECT_EQ(run.withoutLines.size(), 1);
    }
}

TEST(RunExtraction, ARunWithoutRecordsLeavesThePreviousResults)
{
    TempFolder folder;
    folder.write("b.jpg", kPhotoWithoutExif);
    RunFixture run;
    run.options.SelectedColumns = {Column::CameraModel};
    run.addFolder(folder.path(), {"b.jpg"});
    // Two lines, so that a run which wrote a header before knowing of any record would be noticed.
    run.ResultLines = {QStringLiteral("header"), QStringLiteral("previous")};
    EXPECT_EQ(run.run().records, 0);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("header"), QStringLiteral("previous")}));

    // With no target at all the earlier lines stay as well, and the host hears of no file and no
    // position.
    RunFixture empty;
    empty.ResultLines = {QStringLiteral("kept")};
    EXPECT_EQ(empty.run().records, 0);
    EXPECT_EQ(empty.ResultLines, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(empty.host.positions.empty());
    EXPECT_EQ(empty.host.filesStarted, 0);
}

// A file that leads nowhere but to itself: every system refuses to open it (ELOOP), also
// for root.
void LinkToItself(const QString& path)
{
    // The link's target is the bare file name, which the system looks up in the link's own folder,
    // so it leads back to the link. A failed ASSERT leaves this helper but not the test that
    // called it.
    ASSERT_EQ(::symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(), QFile::encodeName(path).constData()), 0);
}

// A file that vanished after the listing is passed over; any other file that cannot be opened
// ends the run there, unless the run is to keep going. Either way each is listed.
TEST(RunExtraction, AVanishedFileIsPassedOverAndOneThatCannotBeOpenedEndsTheRunUnlessItKeepsGoing)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    LinkToItself(folder.path() + "/loop.jpg");
    folder.write("c.jpg", PhotoWithModel("C"));
    RunFixture run;
    run.options.SelectedColumns = {Column::CameraModel};
    run.addFolder(folder.path(), {"a.jpg", "gone.jpg", "loop.jpg", "c.jpg"});
    const QString cannotOpen = QStringLiteral("開けません: %1").arg(SystemErrorText(ELOOP));
    // Both runs below are held to this same list, in the order of the targets. The file that ends
    // the first run is in it too.
    const std::vector<std::pair<QString, QString>> listed = {
        {folder.path() + "/gone.jpg", QStringLiteral("読む前に無くなりました")},
        {folder.path() + "/loop.jpg", cannotOpen},
    };
    // Turns the list into pairs of path and reason, which can be compared as a whole and are
    // printed when they differ.
    const auto listOf = [](const FilesWithoutLines& files) {
        std::vector<std::pair<QString, QString>> list;
        for (qsizetype i = 0; i < files.size(); ++i)
            list.emplace_back(files.path(i).text, files.reasonText(i));
        return list;
    };

    // Only the first five members are given, so limits for reading ahead and forms of the records
    // keep their defaults.
    RunContext ended{run.targets, run.options, run.locale, run.host, run.ResultLines};
    const Extraction endedAt = RunExtraction(ended);
    EXPECT_EQ(endedAt.end, Extraction::End::CannotOpen);
    // Only a.jpg counts: gone.jpg was passed over, and c.jpg stands behind the link at which the
    // run ended.
    EXPECT_EQ(endedAt.records, 1);
    EXPECT_EQ(endedAt.unopened.path.text, folder.path() + "/loop.jpg");
    EXPECT_EQ(endedAt.unopened.error, ELOOP);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"機種モデル名\""), QStringLiteral("\"A\"")}));
    EXPECT_EQ(listOf(ended.withoutLines), listed);

    // The run starts again from the first target. It now gets past loop.jpg to c.jpg, which gives
    // the second record.
    run.options.KeepGoing = true;
    RunContext keptGoing{run.targets, run.options, run.locale, run.host, run.ResultLines};
    const Extraction wentOn = RunExtraction(keptGoing);
    EXPECT_EQ(wentOn.end, Extraction::End::Completed);
    EXPECT_EQ(wentOn.records, 2);
    EXPECT_EQ(run.ResultLines.last(), QStringLiteral("\"C\""));
    EXPECT_EQ(listOf(keptGoing.withoutLines), listed);
}

TEST(RunExtraction, AnUnreadableHeicEndsTheRunLikeAnUnreadableJpegAndVanishedAndDamagedOnesDoNot)
{
    const auto heicWithModel = [](const std::string& model) {
        return test::HeifWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
    };
    TempFolder folder;
    folder.write("a.heic", heicWithModel("A"));
    Bytes damaged = heicWithModel("B");
    // Half the file is missing, so b.heic can be opened but not read to its end. It must cost its
    // own line and nothing more.
    damaged.resize(damaged.size() / 2);
    folder.write("b.heic", damaged);
    folder.write("d.heic", heicWithModel("D"));
    folder.write("unreadable.heic", heicWithModel("U"));
    // Without any permission bits the open fails with EACCES, except for root, whom the bits do
    // not hold back.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path() + "/unreadable.heic").constData(), 0), 0);
    test::EnforcedPermissions permissions;

    // If the bits are not respected, unreadable.heic would open like the others and the
    // expectations below could not be met.
    if (!permissions.enforced())
        GTEST_SKIP() << "this machine cannot make root respect permission bits";
    RunFixture run;
    run.options.SelectedColumns = {Column::CameraModel};
    // The order carries the test: the damaged and the vanished file come before the unreadable
    // one, and d.heic after it. A line for D would show that the run went on.
    run.addFolder(folder.path(), {"a.heic", "b.heic", "gone.heic", "unreadable.heic", "d.heic"});
    const Extraction extraction = run.run();
    EXPECT_EQ(extraction.end, Extraction::End::CannotOpen);
    EXPECT_EQ(extraction.unopened.path.text, folder.path() + "/unreadable.heic");
    EXPECT_EQ(extraction.unopened.error, EACCES);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"機種モデル名\""), QStringLiteral("\"A\"")}));
}

TEST(RunExtraction, EveryFormatIsReadAheadAsItIsReadOneFileAtATime)
{
    // A photograph of every format, and each of them with its first 8 bytes lost, 40 times over.
    using namespace test;
    const Bytes tiff = EveryValueTiff(ByteOrder::Intel);
    // Nine kinds, each paired with the extension it is written under. The two need not agree: the
    // dng holds a plain JPEG. In the nef, a gap of 40,000 bytes keeps the subdirectories away from
    // the start of the file.
    const std::vector<std::pair<QString, Bytes>> kinds = {
        {"heic", HeifWithExif(tiff, {.extents = 2, .imageSize = 30'000})},
        {"cr3", Cr3WithBlocks(tiff, tiff, tiff)},
        {"jxl", JpegXlWithExif(tiff)},
        {"png", PngWithExif(tiff, {.exifAfterImageData = true})},
        {"webp", WebPWithExif(tiff)},
        {"raf", RafWithPreview(JpegWithExif(tiff), 20'000)},
        {"nef", TiffBuilder().text(Ifd::Zero, 0x0110, "Raw").text(Ifd::Exif, 0x9003, "2024:01:01 00:00:00")
                    .gapBeforeSubdirectories(40'000)
                    .build()},
        {"dng", JpegWithExif(tiff)},
        {"jpg", JpegWithExif(tiff)},
    };
    TempFolder root;
    RunFixture sequential;
    // One reader means no reading ahead; this run gives the reference.
    sequential.readAhead.readers = 1;
    for (int folder = 0; folder < 4; ++folder) {
        QStringList names;
        for (int i = 0; i < 10; ++i) {
            for (const auto& [extension, photograph] : kinds) {
                const QString name = QStringLiteral("%1_%2.%3").arg(i).arg(extension).arg(extension);
                names.append(name);
                root.write(QStringLiteral("f%1/%2").arg(folder).arg(name), photograph);
                Bytes damaged = photograph;
                // The size stays the same and just the first 8 bytes become zero, which takes away
                // the mark by which a format is known. The photograph must have at least 8 bytes.
                std::fill_n(damaged.begin(), 8, 0);
                names.append(QStringLiteral("damaged_") + name);
                root.write(QStringLiteral("f%1/damaged_%2").arg(folder).arg(name), damaged);
            }
        }
        sequential.addFolder(root.path() + QStringLiteral("/f%1").arg(folder), names);
    }
    const int records = sequential.run().records;
    // 4 folders of 10 rounds of 9 kinds make 360 records from 720 files, as the damaged half gives
    // none. An ASSERT, since comparing with a wrong reference would prove nothing.
    ASSERT_EQ(records, 4 * 10 * static_cast<int>(kinds.size()));

    RunFixture ahead;
    // The lists are copied, so both runs take the same files in the same order and their lines can
    // be compared one by one.
    ahead.targets = sequential.targets;
    ahead.readAhead = {4, 16};
    EXPECT_EQ(ahead.run().records, records);
    EXPECT_EQ(ahead.ResultLines, sequential.ResultLines);
}

TEST(RunExtraction, AStopEndsTheRunBeforeTheNextFileAndKeepsTheLinesSoFar)
{
    TempFolder folder;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        folder.write(name, PhotoWithModel(name));
    RunFixture run;
    run.options.SelectedColumns = {Column::FileName};
    run.addFolder(folder.path(), {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    run.host.stopAtFile = 3;  // while the run is about to take c.jpg

    const Extraction stopped = run.run();
    EXPECT_EQ(stopped.end, Extraction::End::Stopped);
    EXPECT_EQ(stopped.records, 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"ファイル名\""), QStringLiteral("\"a.jpg\""), QStringLiteral("\"b.jpg\"")}));
    // c.jpg was announced before the stop was noticed, so it counts as started although it has no
    // line.
    EXPECT_EQ(run.host.filesStarted, 3);

    run.ResultLines = {QStringLiteral("kept")};
    // The old host stands at three files, and its count would go on to 4 and past the 1 awaited
    // next. A new one starts from zero.
    run.host = RecordingHost();
    run.host.stopAtFile = 1;  // before the first file: nothing read, nothing replaced
    const Extraction stoppedAtOnce = run.run();
    EXPECT_EQ(stoppedAtOnce.end, Extraction::End::Stopped);
    EXPECT_EQ(stoppedAtOnce.records, 0);
    EXPECT_EQ(run.ResultLines, QStringList{QStringLiteral("kept")});
}

TEST(RunExtraction, EachFileIsReadThroughItsOwnFolder)
{
    TempFolder root;
    // Both files have the same name and differ in the model alone, so a file opened through the
    // wrong folder shows in its line.
    root.write("one/x.jpg", PhotoWithModel("1"));
    root.write("two/x.jpg", PhotoWithModel("2"));
    RunFixture run;
    run.options.SelectedColumns = {Column::Folder, Column::CameraModel};
    run.options.HeaderLine = false;
    run.addFolder(root.path() + "/one", {"x.jpg"});
    run.addFolder(root.path() + "/two", {"x.jpg"});
    EXPECT_EQ(run.run().records, 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"one\",\"1\""), QStringLiteral("\"two\",\"2\"")}));
    // Without this option the column holds just the folder's own name; with it, the whole path.
    run.options.FullPathFolder = true;
    run.run();
    EXPECT_EQ(run.ResultLines.first(), QStringLiteral("\"%1/one\",\"1\"").arg(root.path()));
}

TEST(RunExtraction, TheTimeStampIsTheFilesLastWriteTime)
{
    TempFolder folder;
    const QString path = folder.write("a.jpg", PhotoWithModel("A"));
    // tm counts years from 1900 and months from 0, so 119 and 6 stand for July 2019. A tm_isdst of
    // -1 leaves it to mktime whether summer time applies, which keeps the local time as written
    // here.
    std::tm t{};
    t.tm_year = 2019 - 1900;
    t.tm_mon = 6;
    t.tm_mday = 14;
    t.tm_hour = 18;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    // The first value is the access time, the second the time of the last write, which is the one
    // the column shows.
    const utimbuf times{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(utime(path.toLocal8Bit().constData(), &times), 0);
    RunFixture run;
    run.options.SelectedColumns = {Column::TimeStamp};
    run.options.HeaderLine = false;
    run.addFolder(folder.path(), {"a.jpg"});
    EXPECT_EQ(run.run().records, 1);
    // The file was given second 9 and the column is expected to show 08, the even second below it.
    EXPECT_EQ(run.ResultLines, QStringList{QStringLiteral("\"2019/07/14 18:05:08\"")});
}

TEST(RunExtraction, ReadingAheadGivesTheRunThatReadingOneFileAtATimeGives)
{
    TempFolder root;
    RunFixture sequential;
    sequential.readAhead.readers = 1;
    sequential.options.splitLatitudeLongitude = true;
    // The samples go in before the generated folders; the position of the "far out" line below
    // depends on this.
    sequential.addFolder(QStringLiteral(VELTO_SAMPLES_DIR),
                         QDir(QStringLiteral(VELTO_SAMPLES_DIR)).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name));
    AddGeneratedFolders(sequential, root, 3000);
    const int records = sequential.run().records;
    // Five records from the samples and 3000 / 8 * 4 = 1500 from the generated files make 1505.
    ASSERT_EQ(records, 5 + 3000 / 8 * 4);  // four kinds of eight give a record
    EXPECT_EQ(sequential.ResultLines.size(), records + 1);
    EXPECT_TRUE(sequential.ResultLines[9].startsWith(QStringLiteral("\"far out\""))) << qPrintable(sequential.ResultLines[9]);

    // From a window of a single file up to 64, and the defaults last. None of these limits may
    // show in the result.
    for (const ReadAheadLimits limits : {ReadAheadLimits{2, 1}, ReadAheadLimits{4, 8}, ReadAheadLimits{16, 64}, ReadAheadLimits{}}) {
        RunFixture ahead;
        ahead.targets = sequential.targets;
        ahead.options = sequential.options;
        ahead.readAhead = limits;
        const std::string what = std::to_string(limits.readers) + " readers, window " + std::to_string(limits.window);
        EXPECT_EQ(ahead.run().records, records) << what;
        EXPECT_EQ(ahead.ResultLines, sequential.ResultLines) << what;
        // The host must hear of the files as the run takes them, not as readers finish them, so
        // even the bar's positions are the same.
        EXPECT_EQ(ahead.host.positions, sequential.host.positions) << what;
        EXPECT_EQ(ahead.host.filesStarted, sequential.host.filesStarted) << what;
        EXPECT_EQ(ahead.host.callsFromOtherThreads, 0) << what;
    }
}

TEST(RunExtraction, ARunEndedMidwayKeepsTheLinesBeforeAndLeavesNoThreadOrFileBehind)
{
    // File 1200 of 2000 cannot be opened. The run ends there by its error, or one file earlier
    // when the host asks it to stop; files read ahead beyond it are dropped either way.
    TempFolder folder;
    QStringList names;
    for (int i = 0; i < 2000; ++i) {
        // Padded to four digits, so that the order of the names is also the order of the numbers:
        // 0042.jpg comes before 1200.jpg.
        names.append(QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (i != 1200)
            folder.write(names.last(), PhotoWithModel("M" + std::to_string(i)));
        else
            LinkToItself(folder.path() + "/" + names.last());
    }
    for (const bool threadsAllowed : {true, false}) {
        for (const bool stopped : {false, true}) {
            RunFixture run;
            if (!threadsAllowed)
                run.readAhead.readers = 1;
            // Counted from 1, file 1201 is 1200.jpg, the link. The stop comes just before the run
            // would meet its error, so both ways of ending leave 1200 records, 0000 to 1199.
            run.host.stopAtFile = stopped ? 1201 : -1;
            run.options.SelectedColumns = {Column::CameraModel};
            run.addFolder(folder.path(), names);
            // Taken directly before the run, so that a difference afterwards can come only from
            // files the run left open.
            const int filesBefore = test::OpenFileCount();
            const Extraction extraction = run.run();
            const std::string what = std::string(threadsAllowed ? "read ahead" : "one at a time") + (stopped ? ", stopped" : "");
            EXPECT_EQ(extraction.end, stopped ? Extraction::End::Stopped : Extraction::End::CannotOpen) << what;
            EXPECT_EQ(extraction.records, 1200) << what;
            if (!stopped) {
                EXPECT_EQ(extraction.unopened.path.text, folder.path() + "/1200.jpg") << what;
                EXPECT_EQ(extraction.unopened.error, ELOOP) << what;
            }
            // An ASSERT because the next check takes the last line, which an empty list does not
            // have.
            ASSERT_EQ(run.ResultLines.size(), 1 + 1200) << what;
            EXPECT_EQ(run.ResultLines.last(), QStringLiteral("\"M1199\"")) << what;
            EXPECT_EQ(run.host.filesStarted, 1201) << what;
            EXPECT_EQ(test::OpenFileCount(), filesBefore) << what;
            // Asked as soon as the run has returned: the workers must have ended by then, not some
            // time later.
            EXPECT_EQ(ReadAhead::runningWorkers(), 0) << what;
        }
    }
}

// Where the kernel refuses io_uring, every file is opened and read the plain way; a run gives
// the same lines and the same files without a line either way, one reader or many.
TEST(RunExtraction, WithoutIoUringARunGivesTheSameLinesAndReasons)
{
    // Without io_uring both runs would go the same way and the comparison would say nothing.
    if (!BatchedFirstReads(IoUringUse::Allowed).available())
        GTEST_SKIP() << "this kernel refuses io_uring: every run reads the plain way";
    TempFolder root;
    root.write("odd/a.jpg", PhotoWithModel("A"));
    root.write("odd/locked.jpg", PhotoWithModel("L"));
    root.write("odd/c.jpg", PhotoWithModel("C"));
    ASSERT_EQ(::chmod(QFile::encodeName(root.path() + "/odd/locked.jpg").constData(), 0), 0);
    test::EnforcedPermissions permissions;
    QStringList odd = {"a.jpg", "gone.jpg", "c.jpg"};
    // Index 2 puts it between gone.jpg and c.jpg, so a readable file still follows it. Where the
    // bits have no effect it is left out, as it would then open normally.
    if (permissions.enforced())
        odd.insert(2, "locked.jpg");

    // The files are written once: both runs must see the same time stamps.
    RunFixture files;
    const NativePath samples = NativePath::fromBytes(VELTO_SAMPLES_DIR);
    CollectTargets(samples, ListTargetFiles(samples.bytes, TargetKinds::AllFormats), true, TargetKinds::AllFormats,
                   files.targets, files.host);
    files.addFolder(root.path() + "/odd", odd);
    AddGeneratedFolders(files, root, 300);

    const auto runOf = [&](IoUringUse ioUring, int readers) {
        // Held by pointer so that the fixture keeps its address: the context built from it works
        // on its members.
        auto run = std::make_unique<RunFixture>();
        run->targets = files.targets;
        run->options.AllFormats = true;
        run->options.XmpIptc = true;
        // Otherwise locked.jpg would end the run before any generated file was read.
        run->options.KeepGoing = true;
        run->readAhead.readers = readers;
        run->readAhead.ioUring = ioUring;
        return run;
    };
    const auto withoutLines = [](const RunContext& context) {
        std::vector<std::pair<QString, QString>> list;
        for (qsizetype i = 0; i < context.withoutLines.size(); ++i)
            list.emplace_back(context.withoutLines.path(i).text, context.withoutLines.reasonText(i));
        return list;
    };
    // One reader goes file by file, sixteen may read ahead; the plain and the batched way must
    // agree in both.
    for (const int readers : {1, 16}) {
        const auto plain = runOf(IoUringUse::Refused, readers);
        RunContext plainContext{plain->targets, plain->options, plain->locale, plain->host, plain->ResultLines, plain->readAhead};
        const int records = RunExtraction(plainContext).records;
        const auto batched = runOf(IoUringUse::Allowed, readers);
        RunContext batchedContext{batched->targets, batched->options, batched->locale, batched->host,
                                  batched->ResultLines, batched->readAhead};
        const std::string what = std::to_string(readers) + " readers";
        EXPECT_EQ(RunExtraction(batchedContext).records, records) << what;
        EXPECT_EQ(batched->ResultLines, plain->ResultLines) << what;
        EXPECT_EQ(withoutLines(batchedContext), withoutLines(plainContext)) << what;

        // Both runs met what they were meant to meet.
        EXPECT_GT(records, 300 / 8 * 4 + 10) << what;
        const auto reasons = withoutLines(plainContext);
        const auto reasonOf = [&reasons](const QString& name) {
            for (const auto& [path, reason] : reasons) {
                // The slash makes the whole file name count, so a longer name with the same ending
                // does not match.
                if (path.endsWith(QLatin1Char('/') + name))
                    return reason;
            }
            return QString();
        };
        EXPECT_EQ(reasonOf("gone.jpg"), QStringLiteral("読む前に無くなりました")) << what;
        if (permissions.enforced()) {
            EXPECT_EQ(reasonOf("locked.jpg"), QStringLiteral("開けません: %1").arg(SystemErrorText(EACCES))) << what;
        }
    }
}

TEST(RunExtraction, AHostThatTakesItsTimeAtEveryFileStillGetsEveryFileInOrder)
{
    TempFolder root;
    RunFixture sequential;
    sequential.readAhead.readers = 1;
    AddGeneratedFolders(sequential, root, 300);
    sequential.run();

    RunFixture slow;
    slow.targets = sequential.targets;
    slow.readAhead = {4, 8};
    // Over 300 files this adds at least 90 milliseconds, time in which readers can get ahead of
    // the run and fill their window of 8.
    slow.host.timePerStep = std::chrono::microseconds(300);
    // The reference has a header line, which is not a record.
    EXPECT_EQ(slow.run().records, sequential.ResultLines.size() - 1);
    EXPECT_EQ(slow.ResultLines, sequential.ResultLines);
    EXPECT_EQ(slow.host.callsFromOtherThreads, 0);
}

TEST(RunExtraction, ASingleReaderHasEveryFileReadOnTheRunsOwnThread)
{
    TempFolder root;
    RunFixture run;
    run.readAhead.readers = 1;
    AddGeneratedFolders(run, root, 200);
    EXPECT_EQ(run.run().records, 200 / 8 * 4);
    // The largest of the samples taken at every file, so 0 means that no worker was running at any
    // file's start.
    EXPECT_EQ(run.host.mostWorkers, 0);

    // Beside it, a run that may read ahead: with a window far smaller than the run, the
    // reader started for the second processor is still there at every file but the last few.
    if (QThread::idealThreadCount() > 1) {
        RunFixture ahead;
        ahead.targets = run.targets;
        ahead.readAhead = {4, 8};
        EXPECT_EQ(ahead.run().records, 200 / 8 * 4);
        EXPECT_GT(ahead.host.mostWorkers, 0);
    }
}

TEST(RunExtraction, NamesInAnyEncodingAreOpenedByTheirBytesAndWrittenAsTheirText)
{
    TempFolder root;
    test::WriteForeignNames(root);
    // The path is taken as bytes and not as text, since the names below it need not be valid in
    // any one encoding.
    const NativePath top = NativePath::fromBytes(root.pathBytes());
    RunFixture run;
    CollectTargets(top, ListTargetFiles(top.bytes, TargetKinds::JpegOnly), true, TargetKinds::JpegOnly, run.targets,
                   run.host);
    run.options.SelectedColumns = {Column::Folder, Column::FileName, Column::CameraModel};
    run.options.HeaderLine = false;

    // One record for each of the seven names, the one in the subfolder included.
    EXPECT_EQ(run.run().records, 7);
    // The results file holds each name's text in code page 932; a name's quote and comma
    // stay inside its quoted field.
    const QByteArray folder = QFile::encodeName(QFileInfo(root.path()).fileName());
    // The models say how each name is encoded on disk. The CP932 and the UTF-8 name come out as
    // the same bytes, as both hold the same text. A lone FF has no text and becomes a question
    // mark, and a quote within a name is doubled.
    const QByteArray expected = "\"" + folder + "\",\"a?.jpg\",\"lone FF\"\r\n"
                                "\"" + folder + "\",\"ok.jpg\",\"ASCII\"\r\n"
                                "\"" + folder + "\",\"\x8E\xCA\x90\x5E.jpg\",\"CP932\"\r\n"
                                "\"" + folder + "\",\"\x8E\xCA\x90\x5E.jpg\",\"UTF-8\"\r\n"
                                "\"" + folder + "\",\"\x95\x5C \"\"x\"\",y.jpg\",\"quoted\"\r\n"
                                "\"" + folder + "\",\"\xBC\xCC\xBF\xBF.jpg\",\"EUC-JP\"\r\n"
                                "\"\x8E\xCA\x90\x5E\",\"in.jpg\",\"in subfolder\"\r\n";
    EXPECT_EQ(ResultsFileBytes(run.ResultLines), expected);

    run.options.FullPathFolder = true;
    run.run();
    // The last record is the one in the subfolder, so the full path has to end in that folder's
    // name in code page 932.
    EXPECT_EQ(ResultsFileBytes({run.ResultLines.last()}),
              "\"" + root.pathBytes() + "/\x8E\xCA\x90\x5E\",\"in.jpg\",\"in subfolder\"\r\n");
}

TEST(RunExtraction, ANameThatCannotBeOpenedIsReportedByItsText)
{
    TempFolder root;
    root.makeFolderRaw("\x8E\xCA\x90\x5E");
    // As in LinkToItself, the target is the link's own name. It is made from bytes here, because
    // the FF in it would be lost in a QString.
    ASSERT_EQ(::symlink("loop\xFF.jpg", (root.pathBytes() + "/\x8E\xCA\x90\x5E/loop\xFF.jpg").constData()), 0);
    RunFixture run;
    run.options.SelectedColumns = {Column::CameraModel};
    // Goes past addFolder, which would turn the names into UTF-8 and so point to files that do not
    // exist.
    run.targets.appendFolder(NativePath::fromBytes(root.pathBytes() + "/\x8E\xCA\x90\x5E"),
                             {NativePath::fromBytes("loop\xFF.jpg")});
    const Extraction extraction = run.run();
    EXPECT_EQ(extraction.end, Extraction::End::CannotOpen);
    // The text is for people to read: the folder's name is decoded and the FF shows as the
    // replacement character. The bytes checked next are unchanged and still lead to the file.
    EXPECT_EQ(extraction.unopened.path.text, root.path() + QStringLiteral("/写真/loop\uFFFD.jpg"));
    EXPECT_EQ(extraction.unopened.path.bytes, root.pathBytes() + "/\x8E\xCA\x90\x5E/loop\xFF.jpg");
}
}  // namespace
}  // namespace velto
