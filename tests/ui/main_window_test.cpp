/*
 * Runs the whole main window over a temporary folder and checks what a user would read there: the
 * listed names, the count line, the message texts and the dialogs. The tests create the folder
 * before the fixture, so it outlives the window that watches it. They reach widgets by object name
 * and click them, then read messages back from the fixture's record. The first listing is read
 * straight after construction, but later ones come in asynchronously, so a test that changes the
 * folder or the choice waits before it compares.
 */
#include "ui/main_window.h"

#include "run/reading_progress.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/bar_text.h"
#include "ui/column_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <condition_variable>
#include <mutex>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::TempFolder;

// The listing tests put these same two bytes under names such as "c.png" and "e.txt", so the name
// alone decides whether a file is listed.
const test::Bytes kPhoto = {0xFF, 0xD8};

TEST(MainWindow, StartsReadyToRunWithTheDefaults)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    MainWindow& window = *fixture.window;

    EXPECT_EQ(window.windowTitle(), QString("標題・撮影日時のヴェルト"));
    // focusWidget() says something useful only once the window is active, so this wait has to come
    // before the focus check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), &fixture.find<QPushButton>("runButton"));
    // Showing and saving need results, and no run has taken place yet.
    EXPECT_FALSE(fixture.find<QPushButton>("showButton").isEnabled());
    EXPECT_FALSE(fixture.find<QPushButton>("saveButton").isEnabled());
    EXPECT_TRUE(fixture.find<QPushButton>("runButton").isEnabled());
    EXPECT_FALSE(fixture.find<QCheckBox>("includeSubfolders").isChecked());
    EXPECT_EQ(fixture.find<QProgressBar>("progressBar").value(), 0);
    EXPECT_FALSE(window.hasUnsavedResults());
    EXPECT_TRUE(window.resultLines().isEmpty());
    // The count stands right behind its opening bracket.
    const auto& caption = fixture.find<QLabel>("fileCountCaption");
    // x() + width() is the first pixel past the caption, so the count stands one pixel further on.
    EXPECT_EQ(fixture.find<QLabel>("fileCount").x(), caption.x() + caption.width() + 1);
    // The column dialog exists from the start, with the default options.
    const auto& dialog = fixture.find<ColumnDialog>("columnDialog");
    EXPECT_EQ(dialog.options(), ColumnOptions{});
    EXPECT_FALSE(dialog.isVisible());
}

TEST(MainWindow, ListsTheJpegFilesOfTheChosenFolderWithTheirCount)
{
    TempFolder folder;
    for (const char* name : {"b.JPG", "a.jpg", "c.jpeg", "d.png", "e.jpe", ".hidden.jpg"})
        folder.write(name, kPhoto);
    // A folder with a matching extension must not count as a photograph.
    folder.makeFolder("sub.jpg");
    MainWindowFixture fixture(folder.path());

    // The extension is matched whatever its case, "b.JPG" included. ".jpe" and ".png" are no
    // targets by default, the hidden file is skipped, and the names are sorted although "b.JPG"
    // was written first.
    EXPECT_EQ(fixture.listedNames(), (QStringList{"a.jpg", "b.JPG", "c.jpeg"}));
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(3)"));
    EXPECT_TRUE(fixture.messages.shown.empty());
}

// Ticked in the column dialog, "JPEG 以外の写真も対象とする" lists every photograph of the folder.
TEST(MainWindow, TheListFollowsTheChoiceOfFormats)
{
    TempFolder folder;
    for (const char* name : {"a.jpg", "b.HEIC", "c.png", "d.CR3", "e.txt", "f.psd"})
        folder.write(name, kPhoto);
    MainWindowFixture fixture(folder.path());
    EXPECT_EQ(fixture.listedNames(), QStringList{"a.jpg"});

    auto& dialog = fixture.find<ColumnDialog>("columnDialog");
    // The click toggles the box, so the first call turns the other formats on and the second turns
    // them off again. open() returns at once, which lets the clicks follow it, and committing with
    // OK starts the new listing that is awaited here.
    const auto tickAndCommit = [&] {
        dialog.open();
        QTest::mouseClick(&test::Find<QCheckBox>(dialog, "allFormats"), Qt::LeftButton);
        QTest::mouseClick(&test::Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        return fixture.waitForListing();
    };
    ASSERT_TRUE(tickAndCommit());
    // "e.txt" and "f.psd" stay out even with the wider choice, so it does not mean every file.
    EXPECT_EQ(fixture.listedNames(), (QStringList{"a.jpg", "b.HEIC", "c.png", "d.CR3"}));
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(4)"));
    ASSERT_TRUE(tickAndCommit());
    EXPECT_EQ(fixture.listedNames(), QStringList{"a.jpg"});
}

TEST(MainWindow, AFolderWithoutPhotographsOrThatIsGoneGivesAnEmptyList)
{
    TempFolder folder;
    folder.makeFolder("only/a folder");
    MainWindowFixture empty(folder.path() + "/only");
    EXPECT_EQ(empty.listedNames(), QStringList());
    EXPECT_EQ(empty.countLine(), QString("対象ファイル(0)"));

    // A folder that does not exist is treated like an empty one: a count of zero and no message
    // box.
    MainWindowFixture gone(folder.path() + "/not there");
    EXPECT_EQ(gone.countLine(), QString("対象ファイル(0)"));
    EXPECT_TRUE(empty.messages.shown.empty());
    EXPECT_TRUE(gone.messages.shown.empty());
}

// The list follows its folder on disk, as the tree does: a photograph copied in appears, one
// removed goes, and a run reads what is there when it starts.
TEST(MainWindow, TheListFollowsItsFolderOnDisk)
{
    TempFolder folder;
    // This file needs real Exif content, unlike those that are merely listed, because the run at
    // the end has to extract a line from its copy.
    const QString a = folder.write("a.jpg", test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, "A").build()));
    MainWindowFixture fixture(folder.path());
    ASSERT_EQ(fixture.listedNames(), QStringList{"a.jpg"});

    ASSERT_TRUE(QFile::copy(a, folder.path() + "/b.jpg"));
    // The copy is made behind the window's back, so the test polls until the list has noticed it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.listedNames() == QStringList({"a.jpg", "b.jpg"}); }, 10000));
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(2)"));

    ASSERT_TRUE(QFile::remove(a));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.listedNames() == QStringList{"b.jpg"}; }, 10000));
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(1)"));
    fixture.run();
    // Only the copy is left by now, so the run reports one item; counting the removed file too
    // would give two.
    EXPECT_EQ(fixture.messages.texts(), QStringList{"1件のデータを抽出しました。"});
    EXPECT_EQ(fixture.window->filesWithoutLines().size(), 0);  // nothing vanished: the run read what was there
}

TEST(MainWindow, ANameTooLongForTheListCanBeReadWhole)
{
    TempFolder folder;
    // In UTF-8 each of the 80 characters takes three bytes, so the name has 1 + 240 + 4 = 245
    // bytes, just under the usual Linux limit of 255 for a file name.
    const QString name = "a" + QString(80, QChar(u'長')) + ".jpg";
    folder.write(name, kPhoto);
    folder.write("b.jpg", kPhoto);  // a short name last: the list must not size every name by it
    MainWindowFixture fixture(folder.path());
    auto& list = fixture.find<QListWidget>("fileList");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->toolTip(), name);
    EXPECT_EQ(list.textElideMode(), Qt::ElideNone);
    // With eliding off, a row wider than the list has to give the horizontal scroll bar a range.
    // That range appears when the list is laid out, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&list] { return list.horizontalScrollBar()->maximum() > 0; }));
}

// A folder on a slow or hung mount: the window goes on answering while it is listed, shows
// that it is reading, and a folder chosen meanwhile wins over the one still being read.
TEST(MainWindow, AListingHeldUpNeverKeepsTheWindowWaitingAndALaterChoiceWins)
{
    TempFolder folder;
    folder.write("slow/a.jpg", kPhoto);
    folder.write("quick/b.jpg", kPhoto);
    folder.write("quick/c.jpg", kPhoto);

    // The lister captures these by reference, so they are declared before the fixture and
    // destroyed after it.
    std::mutex mutex;
    std::condition_variable released;
    bool holding = true;
    MainWindowServices services;
    services.photoLister = [&](const QByteArray& path, TargetKinds kinds) {
        // The first listing, of the parent folder, does not match and goes through, so the fixture
        // can finish starting up.
        if (path.endsWith("/slow")) {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return !holding; });
        }
        return ListTargetFiles(path, kinds);
    };
    MainWindowFixture fixture(folder.path(), services);
    auto& tree = fixture.find<FolderTreeView>("folderTree");

    tree.selectFolder(QFile::encodeName(folder.path() + "/slow"));
    // While a listing is under way, "…" stands in place of the number and the list holds a single
    // placeholder row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.countLine() == QString("対象ファイル(…)"); }));
    EXPECT_EQ(fixture.listedNames(), QStringList{"読み込み中…"});
    // The window answers meanwhile.
    QTest::mouseClick(&fixture.find<QPushButton>("versionButton"), Qt::LeftButton);
    EXPECT_EQ(fixture.messages.shown.size(), 1u);

    tree.selectFolder(QFile::encodeName(folder.path() + "/quick"));
    // The quick folder is listed while the slow one is still held, so one listing does not queue
    // behind the other.
    ASSERT_TRUE(fixture.waitForListing());
    EXPECT_EQ(fixture.listedNames(), (QStringList{"b.jpg", "c.jpg"}));
    {
        std::lock_guard lock(mutex);
        holding = false;
    }
    released.notify_all();
    // The overtaken listing finishes now and must leave no trace. There is no event to wait for,
    // so the test allows a fixed time in which a late result, "a.jpg" with a count of 1, would
    // show up.
    QTest::qWait(200);
    EXPECT_EQ(fixture.listedNames(), (QStringList{"b.jpg", "c.jpg"}));
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(2)"));
}

// The reading's progress at the widest count, with each form of the time left, fits the bar
// whole, with the room the bar keeps at its ends; the hour form in a type hardly smaller than
// the seconds'.
TEST(MainWindow, TheTimeLeftFitsTheBarInEachOfItsForms)
{
    TempFolder folder;
    test::MainWindowFixture fixture(folder.path());
    const QProgressBar& bar = fixture.find<QProgressBar>("progressBar");
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // Builds the text for a given time left, lets FontFittingBar choose the type, and measures the
    // text in it against the room in the bar. It returns the point size so that the forms can be
    // compared.
    const auto fitted = [&](long long seconds) {
        const QString text = ReadingProgressText(199'999, 200'000, std::chrono::seconds(seconds), japanese);
        const QFont font = FontFittingBar(text, bar, fixture.window->font());
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(text), BarTextRoom(bar)) << text.toStdString();
        return font.pointSizeF();
    };
    const double secondsForm = fitted(55);
    // The values are 5,940 seconds (99 minutes), 43,200 (12 hours) and 356,400 (99 hours). Their
    // type may be at most one point smaller than that for 55 seconds.
    for (const long long seconds : {99 * 60LL, 12 * 3600LL, 99 * 3600LL})
        EXPECT_GE(fitted(seconds), secondsForm - 1.0) << seconds;
}

TEST(MainWindow, VersionShowsFourLinesWithTheVersionThirdThenThePlaceDataCredits)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    QTest::mouseClick(&fixture.find<QPushButton>("versionButton"), Qt::LeftButton);
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    const QStringList lines = fixture.messages.shown[0].text.split("\r\n");
    // Stops the test before lines[0] to lines[4] are read if the text is shorter than that.
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[0], QString("ヴェルト"));
    EXPECT_EQ(lines[2], QString("           Ver 1.10"));
    // An empty fifth line separates the four version lines from the credits.
    EXPECT_EQ(lines[4], QString());
    EXPECT_TRUE(lines.contains(QString("「国土数値情報（行政区域データ）」（国土交通省）")));
    EXPECT_TRUE(fixture.messages.shown[0].text.contains("GeoNames (https://www.geonames.org/)"));
    EXPECT_EQ(fixture.messages.shown[0].kind, test::RecordedMessages::Kind::Message);
}

TEST(MainWindow, SettingsOpensTheColumnDialogModallyOverTheWindow)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    auto& dialog = fixture.find<ColumnDialog>("columnDialog");
    bool wasModal = false;
    QPoint dialogCentre;
    // Set up before the click, because the click does not return until the dialog is closed. The
    // callback therefore has to reject the dialog itself, and it takes the position first, while
    // the dialog is still on screen.
    test::WhenModalOpens([&](QWidget* modal) {
        wasModal = modal == &dialog && modal->isModal();
        dialogCentre = modal->frameGeometry().center();
        dialog.reject();
    });
    QTest::mouseClick(&fixture.find<QPushButton>("settingsButton"), Qt::LeftButton);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog.isVisible());
    // Centred over the main window, as far as the screen lets it be.
    const QPoint offset = dialogCentre - fixture.window->frameGeometry().center();
    const QRect screen = fixture.window->screen()->availableGeometry();
    // The position is checked only if a dialog of this size, centred on the window, would lie
    // within the screen. For a dialog of 400 by 300, the points 200 across and 150 down from the
    // centre, in both directions, must be inside. Otherwise the dialog may have been shifted to
    // fit.
    if (screen.contains(fixture.window->frameGeometry().center() + QPoint(dialog.width(), dialog.height()) / 2) &&
        screen.contains(fixture.window->frameGeometry().center() - QPoint(dialog.width(), dialog.height()) / 2)) {
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    }
}

TEST(MainWindow, ExitClosesLikeTheCloseBox)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    QTest::mouseClick(&fixture.find<QPushButton>("exitButton"), Qt::LeftButton);
    // No run has taken place, so there are no unsaved results and the window closes directly on
    // the click.
    EXPECT_FALSE(fixture.window->isVisible());
}

}  // namespace
}  // namespace velto
