// "Ｏ  Ｋ" as the user presses it: the checks, the collection, the run and its messages.

#include "formats/format_table.h"
#include "output/results_file.h"
#include "run/run_messages.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/metadata_builder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/column_dialog.h"
#include "ui/results_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cerrno>
#include <unistd.h>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::RecordedMessages;
using test::TempFolder;

test::Bytes PhotoWithModel(const std::string& model)
{
    return test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
}

const test::Bytes kNoExif = test::JpegBuilder().app0().build();

void ChooseNoColumns(const MainWindowFixture& fixture)
{
    auto& dialog = fixture.find<ColumnDialog>("columnDialog");
    dialog.open();
    QTest::mouseClick(&test::Find<QToolButton>(dialog, "excludeAllButton"), Qt::LeftButton);
    QTest::mouseClick(&test::Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
}

ResultsWindow* OpenResultsWindow(const MainWindowFixture& fixture)
{
    for (ResultsWindow* shown : fixture.window->findChildren<ResultsWindow*>()) {
        if (shown->isVisible())
            return shown;
    }
    return nullptr;
}

const QString kNotAFolder =
    QStringLiteral("フォルダ（ディレクトリ）の指定が不適切です！\r\nより下位のフォルダを指定してみて下さい。");

TEST(RunButton, TheFolderIsCheckedBeforeTheColumns)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("X"));
    MainWindowFixture gone(folder.path() + "/gone");
    ChooseNoColumns(gone);
    gone.run();
    EXPECT_EQ(gone.messages.texts(), QStringList{kNotAFolder});

    MainWindowFixture noColumns(folder.path());
    ChooseNoColumns(noColumns);
    noColumns.run();
    EXPECT_EQ(noColumns.messages.texts(), QStringList{"出力（抽出）項目が設定されていません！"});
    EXPECT_TRUE(noColumns.window->resultLines().isEmpty());
    EXPECT_FALSE(OpenResultsWindow(noColumns));
}

TEST(RunButton, NoSelectedNodeIsNoFolder)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    fixture.find<FolderTreeView>("folderTree").setCurrentIndex({});
    fixture.run();
    EXPECT_EQ(fixture.messages.texts(), QStringList{kNotAFolder});
}

TEST(RunButton, ReportsRecordsOpensTheResultsAndMarksThemUnsaved)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", kNoExif);
    folder.write("c.jpg", PhotoWithModel("C"));
    MainWindowFixture fixture(folder.path());
    MainWindow& window = *fixture.window;

    fixture.run();

    EXPECT_EQ(fixture.messages.texts(), QStringList{"2件のデータを抽出しました。"});
    EXPECT_EQ(window.resultLines().size(), 3);  // the header line and two records
    EXPECT_EQ(fixture.find<QProgressBar>("progressBar").value(), 0);
    EXPECT_TRUE(window.hasUnsavedResults());
    ResultsWindow* shown = OpenResultsWindow(fixture);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(fixture.find<QPushButton>("showButton").isEnabled());
    EXPECT_TRUE(fixture.find<QPushButton>("saveButton").isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([shown] { return shown->textComplete(); }));
    EXPECT_EQ(test::Find<QPlainTextEdit>(*shown, "resultsText").toPlainText(), window.resultLines().join("\n") + "\n");
}

TEST(RunButton, ARunWithoutRecordsKeepsThePreviousResults)
{
    TempFolder folder;
    folder.write("with/a.jpg", PhotoWithModel("A"));
    folder.write("without/b.jpg", kNoExif);
    folder.makeFolder("none");

    MainWindowFixture fixture(folder.path());
    auto& tree = fixture.find<FolderTreeView>("folderTree");
    tree.selectFolder(QFile::encodeName(folder.path() + "/with"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.listedNames() == QStringList{"a.jpg"}; }));
    fixture.run();
    const QStringList results = fixture.window->resultLines();
    ASSERT_EQ(results.size(), 2);
    OpenResultsWindow(fixture)->close();
    fixture.messages.shown.clear();

    for (const char* sub : {"without", "none"}) {
        tree.selectFolder(QFile::encodeName(folder.path() + "/" + sub));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree.selectedFolder().text.endsWith(sub); }));
        ASSERT_TRUE(fixture.waitForListing());
        fixture.run();
        EXPECT_EQ(fixture.window->resultLines(), results);
        EXPECT_TRUE(fixture.window->hasUnsavedResults());
        EXPECT_FALSE(OpenResultsWindow(fixture));
        const QString expected = QString(sub) == "none" ? "対象とする画像がありません。" : "抽出可能な画像がありません。";
        EXPECT_EQ(fixture.messages.texts(), QStringList{expected});
        fixture.messages.shown.clear();
    }
}

// Subfolders are read as the tree shows them, links to folders included, each real folder
// once: a link out of the tree, a loop, a second link to a folder, a link that leads nowhere.
TEST(RunButton, SubfoldersFollowTheChosenFolderThroughLinksEachFolderOnce)
{
    TempFolder elsewhere;
    elsewhere.write("album/4.jpg", PhotoWithModel("4"));
    TempFolder folder;
    folder.write("a/1.jpg", PhotoWithModel("1"));
    folder.write("a/B/readme.txt", kNoExif);
    folder.write("a/C/2.jpg", PhotoWithModel("2"));
    folder.write("a/C/3.jpg", PhotoWithModel("3"));
    const QString top = folder.path() + "/a";
    for (const auto& [target, link] : {std::pair{QStringLiteral("/nowhere"), QStringLiteral("/D")},
                                       std::pair{elsewhere.path() + "/album", QStringLiteral("/E")},
                                       std::pair{top + "/C", QStringLiteral("/F")},
                                       std::pair{QStringLiteral(".."), QStringLiteral("/C/up")}})
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(top + link).constData()), 0);

    MainWindowFixture fixture(top);
    fixture.run();
    EXPECT_EQ(fixture.messages.texts(), QStringList{"1件のデータを抽出しました。"});

    fixture.messages.shown.clear();
    fixture.find<QCheckBox>("includeSubfolders").setChecked(true);
    fixture.run();
    EXPECT_EQ(fixture.messages.texts(), QStringList{"4件のデータを抽出しました。"});
    // The folder column of each line: the chosen folder's photograph first, then C's, then
    // the album's through the link E.
    const QStringList& lines = fixture.window->resultLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].contains("\"a\",\"1.jpg\""));
    EXPECT_TRUE(lines[2].contains("\"C\",\"2.jpg\""));
    EXPECT_TRUE(lines[3].contains("\"C\",\"3.jpg\""));
    EXPECT_TRUE(lines[4].contains("\"E\",\"4.jpg\""));
}

// The lines in the window are the lines velto-batch writes for the same folder.
TEST(RunButton, GivesTheSameLinesAsTheBatchProgram)
{
    MainWindowFixture fixture(VELTO_SAMPLES_DIR);
    fixture.run();
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_TRUE(fixture.messages.shown[0].text.endsWith("件のデータを抽出しました。"));

    QProcess batch;
    batch.start(QStringLiteral(VELTO_BATCH_PATH), {VELTO_SAMPLES_DIR});
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 0);
    EXPECT_EQ(ResultsFileBytes(fixture.window->resultLines()), batch.readAllStandardOutput());
    EXPECT_EQ(fixture.window->resultLines().size() - 1, fixture.messages.shown[0].text.split("件")[0].toInt());
}

// The window's listing of the chosen folder carries the names of its sidecar files to the
// run, which takes that listing as it stands.
TEST(RunButton, TakesTitlesFromTheSidecarFilesOfTheListedFolder)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("M"));
    folder.write("a.jpg.xmp", test::BytesOf(test::XmpPacket("Sidecar title")));
    MainWindowFixture fixture(folder.path());
    auto& dialog = fixture.find<ColumnDialog>("columnDialog");
    dialog.open();
    QTest::mouseClick(&test::Find<QCheckBox>(dialog, "xmpIptc"), Qt::LeftButton);
    dialog.accept();
    ASSERT_EQ(fixture.listedNames(), QStringList{"a.jpg"});

    fixture.run();
    ASSERT_EQ(fixture.window->resultLines().size(), 2);
    EXPECT_TRUE(fixture.window->resultLines()[1].startsWith("\"Sidecar title\",,,\"M\","))
        << fixture.window->resultLines()[1].toStdString();
}

// Some photographs, enough that a run takes a moment.
TempFolder FolderOfPhotographs(int count)
{
    TempFolder folder;
    folder.writeMany(".", count, PhotoWithModel("M"));
    return folder;
}

// Waits until the run has read its first files: the progress bar has moved.
bool ReadingHasBegun(const MainWindowFixture& fixture)
{
    const auto& bar = fixture.find<QProgressBar>("progressBar");
    return QTest::qWaitFor([&bar] { return bar.value() > 0; }, 60000);
}

// During a run the window answers: what would change what the run reads is refused, and a
// close stops the run and is carried out once it has ended.
TEST(RunButton, ClicksDuringARunAreRefusedAndACloseStopsItAndWaitsForItsEnd)
{
    TempFolder folder = FolderOfPhotographs(20000);
    MainWindowFixture fixture(folder.path());
    MainWindow& window = *fixture.window;
    auto& settings = fixture.find<QPushButton>("settingsButton");

    QTest::mouseClick(&fixture.find<QPushButton>("runButton"), Qt::LeftButton);
    ASSERT_TRUE(window.runInProgress());
    EXPECT_FALSE(settings.isEnabled());
    ASSERT_TRUE(ReadingHasBegun(fixture));
    QTest::mouseClick(&settings, Qt::LeftButton);
    QTest::mouseClick(&fixture.find<QPushButton>("showButton"), Qt::LeftButton);
    QTest::mouseClick(&fixture.find<QPushButton>("saveButton"), Qt::LeftButton);
    fixture.messages.answers = {MessageBoxes::Answer::Cancel};
    window.close();
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.runInProgress(); }, 60000));

    EXPECT_TRUE(settings.isEnabled());
    ASSERT_EQ(fixture.messages.shown.size(), 2u);
    EXPECT_TRUE(fixture.messages.shown[0].text.startsWith("中止しました。\r\n"));
    // The run's message; then the close, which asks about the unsaved results.
    EXPECT_EQ(fixture.messages.shown[1].text, QString("抽出データが保存されていません。\r\n保存しますか？"));
    EXPECT_TRUE(window.isVisible());  // キャンセル keeps the window
    EXPECT_FALSE(OpenResultsWindow(fixture));
    EXPECT_TRUE(fixture.find<QPushButton>("saveButton").isEnabled());
    EXPECT_FALSE(fixture.find<ColumnDialog>("columnDialog").isVisible());
}

// During a run the button reads "中  止": a click on it, or Esc in any window of the program,
// ends the run after the file it is at, keeping the lines so far, which are then shown like
// any run's results.
TEST(RunButton, TheButtonOrEscStopsARunAndKeepsTheLinesSoFar)
{
    TempFolder folder = FolderOfPhotographs(20000);
    const std::vector<std::pair<const char*, std::function<void(MainWindowFixture&)>>> ways{
        {"button", [](MainWindowFixture& f) { QTest::mouseClick(&f.find<QPushButton>("runButton"), Qt::LeftButton); }},
        {"Esc", [](MainWindowFixture& f) { QTest::keyClick(f.window.get(), Qt::Key_Escape); }},
        {"Esc in the results window",
         [](MainWindowFixture& f) { QTest::keyClick(OpenResultsWindow(f), Qt::Key_Escape); }},
    };
    for (const auto& [how, stop] : ways) {
        SCOPED_TRACE(how);
        MainWindowFixture fixture(folder.path());
        auto& runButton = fixture.find<QPushButton>("runButton");
        if (std::string(how) == "Esc in the results window") {
            fixture.run();  // an earlier run's results window, which takes the focus back
            ASSERT_TRUE(QTest::qWaitForWindowActive(OpenResultsWindow(fixture)));
            fixture.messages.shown.clear();
        }
        QTest::mouseClick(&runButton, Qt::LeftButton);
        EXPECT_EQ(runButton.text(), QString("中  止"));
        ASSERT_TRUE(ReadingHasBegun(fixture));
        stop(fixture);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.window->runInProgress(); }, 60000));

        EXPECT_EQ(runButton.text(), QString("Ｏ  Ｋ"));
        ASSERT_EQ(fixture.messages.shown.size(), 1u);
        const QString message = fixture.messages.shown[0].text;
        EXPECT_TRUE(message.startsWith("中止しました。\r\n")) << message.toStdString();
        const int records = message.mid(9).split("件")[0].toInt();
        if (records > 0) {
            EXPECT_EQ(fixture.window->resultLines().size(), records + 1);
            EXPECT_LT(records, 20000);
            EXPECT_TRUE(OpenResultsWindow(fixture));
        }
    }
}

// The window listed b_gone.jpg, which was removed before the run came to it, and c_loop.jpg,
// which cannot be opened. b_gone.jpg is passed over; c_loop.jpg ends the run with the error
// report, and the line before it is kept, shown and unsaved, like the lines of a stopped run.
// With 開けないファイルがあっても続ける the run goes on and counts it.
TEST(RunButton, AFailedRunKeepsItsLinesAsUnsavedResultsAndKeepGoingGoesOn)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    ASSERT_EQ(::symlink("c_loop.jpg", QFile::encodeName(folder.path() + "/c_loop.jpg").constData()), 0);
    folder.write("d.jpg", PhotoWithModel("D"));
    MainWindowServices services;
    services.photoLister = [](const QByteArray& path, TargetKinds kinds) {
        PhotoListing listing = ListTargetFiles(path, kinds);
        listing.names.insert(listing.names.begin() + 1,
                             {NativePath::fromBytes("b_gone.jpg"), NativePath::fromBytes("c_loop.jpg")});
        return listing;
    };
    MainWindowFixture fixture(folder.path(), services);
    ASSERT_EQ(fixture.listedNames(), (QStringList{"a.jpg", "b_gone.jpg", "c_loop.jpg", "d.jpg"}));

    fixture.run();
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Error);
    EXPECT_EQ(fixture.messages.shown[0].text, FileCannotBeOpened(folder.path() + "/c_loop.jpg", ELOOP));
    EXPECT_EQ(fixture.window->resultLines().size(), 2);
    EXPECT_TRUE(fixture.window->resultLines().last().contains("\"a.jpg\""));
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
    EXPECT_TRUE(OpenResultsWindow(fixture));
    ASSERT_EQ(fixture.window->filesWithoutLines().size(), 2);
    EXPECT_EQ(fixture.window->filesWithoutLines().reasonText(0), QStringLiteral("読む前に無くなりました"));
    EXPECT_EQ(fixture.find<QProgressBar>("progressBar").value(), 0);
    EXPECT_FALSE(fixture.window->runInProgress());

    auto& dialog = fixture.find<ColumnDialog>("columnDialog");
    dialog.open();
    QTest::mouseClick(&test::Find<QCheckBox>(dialog, "keepGoing"), Qt::LeftButton);
    QTest::mouseClick(&test::Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    fixture.messages.shown.clear();
    fixture.run();
    EXPECT_EQ(fixture.messages.texts(), QStringList{"2件のデータを抽出しました。\r\n開けないファイルが1件ありました。"});
    EXPECT_EQ(fixture.window->resultLines().size(), 3);
    EXPECT_EQ(fixture.window->filesWithoutLines().size(), 2);
}

// A run that gives no line offers the list of its files beside its message, and shows it in a
// window of its own; the results of the run before stay.
TEST(RunButton, ARunWithoutLinesOffersTheListOfItsFiles)
{
    TempFolder folder;
    folder.write("with/a.jpg", PhotoWithModel("A"));
    folder.write("without/b.jpg", kNoExif);
    MainWindowFixture fixture(folder.path() + "/with");
    fixture.run();
    const QStringList results = fixture.window->resultLines();
    fixture.messages.shown.clear();

    auto& tree = fixture.find<FolderTreeView>("folderTree");
    tree.selectFolder(QFile::encodeName(folder.path() + "/without"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.listedNames() == QStringList{"b.jpg"}; }));
    fixture.messages.listAsked = true;
    fixture.run();

    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_TRUE(fixture.messages.shown[0].offeredList);
    EXPECT_EQ(fixture.messages.shown[0].text, QStringLiteral("抽出可能な画像がありません。"));
    ResultsWindow* list = OpenResultsWindow(fixture);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("行のないファイル"));
    const auto& pages = test::Find<QTabWidget>(*list, "resultsPages");
    EXPECT_FALSE(pages.isTabVisible(0));
    EXPECT_EQ(pages.currentIndex(), 1);
    const QAbstractItemModel& files = *test::Find<QTableView>(*list, "filesWithoutLines").model();
    ASSERT_EQ(files.rowCount(), 1);
    EXPECT_EQ(files.index(0, 0).data().toString(), folder.path() + "/without/b.jpg");
    EXPECT_EQ(fixture.window->resultLines(), results);
}

// Gathering the folders of a large tree can take long: the window shows how many it has seen,
// and a stop or a close ends the gathering too.
TEST(RunButton, AStopOrACloseEndsTheGatheringOfFolders)
{
    TempFolder folder;
    for (int i = 0; i < 3000; ++i)
        folder.makeFolder(QString("f%1/g").arg(i));
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "stop");
        MainWindowFixture fixture(folder.path());
        fixture.find<QCheckBox>("includeSubfolders").setChecked(true);
        auto& bar = fixture.find<QProgressBar>("progressBar");
        QTest::mouseClick(&fixture.find<QPushButton>("runButton"), Qt::LeftButton);
        if (closing)
            fixture.window->close();
        else
            QTest::mouseClick(&fixture.find<QPushButton>("runButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.window->runInProgress(); }, 60000));
        EXPECT_EQ(fixture.messages.texts(), QStringList{"中止しました。"});
        // The count of folders was shown on the bar, and went with the run.
        EXPECT_TRUE(bar.format().startsWith("フォルダを確認中… ")) << bar.format().toStdString();
        EXPECT_FALSE(bar.isTextVisible());
        EXPECT_EQ(fixture.window->isVisible(), !closing);
    }
}

}  // namespace
}  // namespace velto
