/*
 * Runs the whole extraction over real files in temporary folders and checks the lines it collects,
 * the count it returns and its calls to the host. RunFixture holds the targets, options and result
 * lines that a run works on, and RecordingHost stands in for the user interface and can ask for a
 * stop. The later tests cover folder columns, file times and names whose bytes are not valid
 * UTF-8.
 */
#include "extract/run_extraction.h"

#include "extract/results_file.h"
#include "extract/target_collection.h"
#include "platform/jpeg_listing.h"
#include "platform/user_error.h"
#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/record_harness.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <utime.h>

namespace velto {
namespace {

using test::Bytes;
using test::TempFolder;

// Records what a run reports and plays the user who stops it. The pump count serves as the clock:
// a stop is requested only while the count equals stopAtPump, so a run that ignored it and pumped
// again would go on.
class RecordingHost : public RunHost {
public:
    void setProgressPosition(int position) override { positions.push_back(position); }
    void processPendingEvents() override { ++eventPumps; }
    bool stopRequested() const override { return eventPumps == stopAtPump; }
    std::vector<int> positions;
    int eventPumps = 0;
    // The count starts at 0 and only grows, so -1 never matches and the run is not stopped.
    int stopAtPump = -1;  // the pump at which the user asks the run to stop
};

// The model text is the one value these photos carry, so a result line shows which file it came
// from.
Bytes PhotoWithModel(const std::string& model)
{
    return test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
}

// A JPEG without Exif data is a valid target but yields no line.
const Bytes kPhotoWithoutExif = test::JpegBuilder().app0().build();

// Everything here outlives a single run, so a test can change an option, call run() again and see
// how the second run treats the lines of the first.
struct RunFixture {
    TargetLists targets;
    ColumnOptions options;
    LocaleFormats locale = test::JapaneseFormats();
    RecordingHost host;
    QStringList ResultLines;

    // Adds a folder with the given names; they must be added folder by folder.
    void addFolder(const QString& folder, const QStringList& names)
    {
        std::vector<NativePath> nativeNames;
        for (const QString& name : names)
            nativeNames.push_back(NativePath::fromBytes(name.toUtf8()));
        targets.appendFolder(NativePath::fromBytes(folder.toUtf8()), nativeNames);
    }

    int run()
    {
        // The context is built anew for each run from the fixture's members, so changes made
        // between runs take effect.
        RunContext context{targets, options, locale, host, ResultLines};
        return RunExtraction(context);
    }
};

TEST(RunExtraction, CollectsOneLinePerRecordBehindTheHeader)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", kPhotoWithoutExif);
    folder.write("c.jpg", PhotoWithModel("C"));
    RunFixture run;
    run.options.SelectedColumns = {QStringLiteral("ファイル名"), QStringLiteral("機種モデル名")};
    run.addFolder(folder.path(), {"a.jpg", "b.jpg", "c.jpg"});
    // Old content shows that a run with records replaces the list and does not append to it.
    run.ResultLines = {QStringLiteral("old")};

    // The return value counts records: the header is not included, and neither is b.jpg, which has
    // none.
    EXPECT_EQ(run.run(), 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"ファイル名\",\"機種モデル名\""), QStringLiteral("\"a.jpg\",\"A\""),
                                            QStringLiteral("\"c.jpg\",\"C\"")}));
    EXPECT_EQ(run.host.eventPumps, 3);
    // One position for each file, b.jpg included. The values fit index * 100 / 3 + 1 in whole
    // numbers: 0 + 1, 33 + 1 and 66 + 1.
    EXPECT_EQ(run.host.positions, (std::vector<int>{1, 34, 67}));

    run.options.HeaderLine = false;
    EXPECT_EQ(run.run(), 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"a.jpg\",\"A\""), QStringLiteral("\"c.jpg\",\"C\"")}));
}

TEST(RunExtraction, ARunWithoutRecordsLeavesThePreviousResults)
{
    TempFolder folder;
    folder.write("b.jpg", kPhotoWithoutExif);
    RunFixture run;
    run.options.SelectedColumns = {QStringLiteral("機種モデル名")};
    run.addFolder(folder.path(), {"b.jpg"});
    run.ResultLines = {QStringLiteral("header"), QStringLiteral("previous")};
    // Not even the header is written when no record turns up, so the earlier results stay
    // complete.
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("header"), QStringLiteral("previous")}));

    // With no targets at all, the host gets no position and no pump.
    RunFixture empty;
    empty.ResultLines = {QStringLiteral("kept")};
    EXPECT_EQ(empty.run(), 0);
    EXPECT_EQ(empty.ResultLines, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(empty.host.positions.empty());
    EXPECT_EQ(empty.host.eventPumps, 0);
}

TEST(RunExtraction, AFileThatCannotBeOpenedEndsTheRunAndKeepsEarlierLines)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("c.jpg", PhotoWithModel("C"));
    RunFixture run;
    run.options.SelectedColumns = {QStringLiteral("機種モデル名")};
    run.addFolder(folder.path(), {"a.jpg", "gone.jpg", "c.jpg"});
    try {
        run.run();
        FAIL() << "the run went past a missing file";
    } catch (const UserError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("ファイル %1/gone.jpg は開けません。 No such file or directory ").arg(folder.path()));
    }
    // The error leaves through an exception, yet the header and the line of a.jpg are already in
    // the list. c.jpg is not reached.
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"機種モデル名\""), QStringLiteral("\"A\"")}));
}

TEST(RunExtraction, AStopEndsTheRunBeforeTheNextFileAndKeepsTheLinesSoFar)
{
    TempFolder folder;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        folder.write(name, PhotoWithModel(name));
    RunFixture run;
    run.options.SelectedColumns = {QStringLiteral("ファイル名")};
    run.addFolder(folder.path(), {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    // The host is pumped once before each file, so the third pump comes after a.jpg and b.jpg are
    // done.
    run.host.stopAtPump = 3;  // while the run is about to take c.jpg

    EXPECT_EQ(run.run(), 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"ファイル名\""), QStringLiteral("\"a.jpg\""), QStringLiteral("\"b.jpg\"")}));
    EXPECT_EQ(run.host.eventPumps, 3);

    run.ResultLines = {QStringLiteral("kept")};
    // A new host sets the pump count back to 0; with the old count of 3, a stop at pump 1 would
    // never come.
    run.host = RecordingHost();
    run.host.stopAtPump = 1;  // before the first file: nothing read, nothing replaced
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.ResultLines, QStringList{QStringLiteral("kept")});
}

TEST(RunExtraction, EachFileIsReadThroughItsOwnFolder)
{
    TempFolder root;
    // Both files have the same name, so only the model tells whether each was opened in its own
    // folder.
    root.write("one/x.jpg", PhotoWithModel("1"));
    root.write("two/x.jpg", PhotoWithModel("2"));
    RunFixture run;
    run.options.SelectedColumns = {QStringLiteral("フォルダ名"), QStringLiteral("機種モデル名")};
    run.options.HeaderLine = false;
    run.addFolder(root.path() + "/one", {"x.jpg"});
    run.addFolder(root.path() + "/two", {"x.jpg"});
    EXPECT_EQ(run.run(), 2);
    EXPECT_EQ(run.ResultLines, (QStringList{QStringLiteral("\"one\",\"1\""), QStringLiteral("\"two\",\"2\"")}));
    run.options.FullPathFolder = true;
    run.run();
    // Only the folder field changes with this option; the model after it stays the same.
    EXPECT_EQ(run.ResultLines.first(), QStringLiteral("\"%1/one\",\"1\"").arg(root.path()));
}

TEST(RunExtraction, TheTimeStampIsTheFilesLastWriteTime)
{
    TempFolder folder;
    const QString path = folder.write("a.jpg", PhotoWithModel("A"));
    std::tm t{};
    t.tm_year = 2019 - 1900;
    // Months count from 0 in std::tm, so 6 is July, as the expected text shows.
    t.tm_mon = 6;
    t.tm_mday = 14;
    t.tm_hour = 18;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    // The two values are the access time and the modification time, in that order.
    const utimbuf times{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(utime(path.toLocal8Bit().constData(), &times), 0);
    RunFixture run;
    run.options.SelectedColumns = {QStringLiteral("タイムスタンプ")};
    run.options.HeaderLine = false;
    run.addFolder(folder.path(), {"a.jpg"});
    EXPECT_EQ(run.run(), 1);
    // The 9 seconds set above come out as 8, because the time stamp is written with even seconds.
    EXPECT_EQ(run.ResultLines, QStringList{QStringLiteral("\"2019/07/14 18:05:08\"")});
}

TEST(RunExtraction, NamesInAnyEncodingAreOpenedByTheirBytesAndWrittenAsTheirText)
{
    TempFolder root;
    test::WriteForeignNames(root);
    const NativePath top = NativePath::fromBytes(root.pathBytes());
    RunFixture run;
    // Targets come from a real folder listing here, subfolder included, so the names keep the
    // bytes they have on disk.
    CollectTargets(top, ListJpegFiles(top.bytes).names, true, run.targets);
    run.options.SelectedColumns = {QStringLiteral("フォルダ名"), QStringLiteral("ファイル名"), QStringLiteral("機種モデル名")};
    run.options.HeaderLine = false;

    EXPECT_EQ(run.run(), 7);
    // The results file holds each name's text in code page 932; a name's quote and comma
    // stay inside its quoted field.
    const QByteArray folder = QFile::encodeName(QFileInfo(root.path()).fileName());
    // Two different files appear as 写真.jpg, one named in code page 932 and one in UTF-8. Their
    // models prove that both were opened. The byte FF has no text and ends up as "?".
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
    // The file in the subfolder comes last, so its line shows the full path with the subfolder's
    // name turned into text as well.
    EXPECT_EQ(ResultsFileBytes({run.ResultLines.last()}),
              "\"" + root.pathBytes() + "/\x8E\xCA\x90\x5E\",\"in.jpg\",\"in subfolder\"\r\n");
}

TEST(RunExtraction, ANameThatCannotBeOpenedIsReportedByItsText)
{
    TempFolder root;
    RunFixture run;
    run.options.SelectedColumns = {QStringLiteral("機種モデル名")};
    // The folder's bytes are code page 932 and the file name holds a lone FF, so the message must
    // show 写真 and U+FFFD in place of raw bytes.
    run.targets.appendFolder(NativePath::fromBytes(root.pathBytes() + "/\x8E\xCA\x90\x5E"),
                             {NativePath::fromBytes("gone\xFF.jpg")});
    try {
        run.run();
        FAIL() << "opened a missing file";
    } catch (const UserError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("ファイル %1/写真/gone\uFFFD.jpg は開けません。 No such file or directory ").arg(root.path()));
    }
}

// The root has no last component and is given whole. A colon does not separate components, so
// "C:photos" stays in one piece.
TEST(FolderColumnText, IsTheLastComponentOrTheWholeFolder)
{
    const struct {
        const char* folder;
        bool fullPath;
        const char* text;
    } cases[] = {
        {"/home/user/写真", false, "写真"}, {"/home/user/写真", true, "/home/user/写真"}, {"/", false, "/"},
        {"/media/C:photos", false, "C:photos"}, {"relative", false, "relative"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderColumnText(QString::fromUtf8(c.folder), c.fullPath), QString::fromUtf8(c.text)) << c.folder;
}

}  // namespace
}  // namespace velto
