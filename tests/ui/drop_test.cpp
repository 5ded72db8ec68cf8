// A folder dropped on the main window, as from a file manager.

#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <condition_variable>
#include <mutex>
#include <unistd.h>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::TempFolder;

// Two bytes are enough, because the test that uses them only has the files listed and counted.
const test::Bytes kPhoto = {0xFF, 0xD8};

// Drags the path onto the window and drops it; says whether the window took the drop.
bool Drop(MainWindowFixture& fixture, const QByteArray& path)
{
    QMimeData data;
    // Encodes the raw bytes of the path: a space becomes %20, a byte 0x93 becomes %93, and '/'
    // stays. The result is plain ASCII, which fromLatin1 carries over unchanged, so names that are
    // not valid text survive too.
    data.setUrls({QUrl(QStringLiteral("file://") + QString::fromLatin1(path.toPercentEncoding("/")))});
    const QPoint at = fixture.find<QListWidget>("fileList").geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixture.window.get(), &enter);
    if (!enter.isAccepted())
        return false;
    // Sent only after an accepted enter, as in a real drag. Acceptance does not mean the folder
    // was found: the selection changes later, so callers have to wait for it.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixture.window.get(), &drop);
    return drop.isAccepted();
}

FolderTreeView& Tree(MainWindowFixture& fixture)
{
    return fixture.find<FolderTreeView>("folderTree");
}

QString SelectedText(MainWindowFixture& fixture)
{
    return Tree(fixture).selectedFolder().text;
}

TEST(DropOnMainWindow, ADroppedFolderIsSelectedAndListedAsAfterAClick)
{
    TempFolder home;
    TempFolder elsewhere;
    home.makeFolder("start");
    elsewhere.write("deep/er/a.jpg", kPhoto);
    elsewhere.write("deep/er/b.JPG", kPhoto);
    // The window starts in a different temporary folder, so the drop has to lead the tree to
    // another branch.
    MainWindowFixture fixture(home.path() + "/start");
    const QString target = elsewhere.path() + "/deep/er";

    ASSERT_TRUE(Drop(fixture, QFile::encodeName(target)));
    // Waiting for the selection first makes sure that the listing awaited next belongs to the
    // dropped folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectedText(fixture) == target; }, 10000)) << SelectedText(fixture).toStdString();
    ASSERT_TRUE(fixture.waitForListing());
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(2)"));
    FolderTreeView& tree = Tree(fixture);
    // An item outside the view does not intersect the viewport, so this requires the tree to have
    // scrolled to the folder.
    EXPECT_TRUE(tree.visualRect(tree.currentIndex()).intersects(tree.viewport()->rect()));
}

TEST(DropOnMainWindow, ADroppedFileSelectsItsFolderWhateverItsNameIsMadeOf)
{
    TempFolder home;
    TempFolder folder;
    test::WriteForeignNames(folder);
    MainWindowFixture fixture(home.path());
    // The path is put together from bytes and later compared as a NativePath, so the check does
    // not depend on the name surviving a conversion to text.
    const NativePath subfolder = NativePath::fromBytes(QFile::encodeName(folder.path())).child(test::ForeignNameSubfolder());
    const QByteArray photo = subfolder.bytes + '/' + test::ForeignNameSubfolderPhoto().bytes;

    ASSERT_TRUE(Drop(fixture, photo));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Tree(fixture).selectedFolder() == subfolder; }, 10000))
        << SelectedText(fixture).toStdString();
    ASSERT_TRUE(fixture.waitForListing());
    EXPECT_EQ(fixture.listedNames(), QStringList{test::ForeignNameSubfolderPhoto().text});
}

TEST(DropOnMainWindow, NothingThatIsNoFolderOnDiskIsTaken)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    QMimeData text;
    text.setText("just text");
    QDragEnterEvent enter({10, 10}, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixture.window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    // An address is only looked up after the drop: one that leads nowhere changes nothing.
    Drop(fixture, QFile::encodeName(folder.path() + "/not there"));
    // No change is expected, so there is no condition to wait for; the pause gives the lookup time
    // to have an effect if it had one.
    QTest::qWait(200);
    EXPECT_EQ(SelectedText(fixture), folder.path());
    EXPECT_TRUE(fixture.messages.shown.empty());
}

// A drop during a run chooses the folder as a click would; the run goes on with the folder it
// began with.
TEST(DropOnMainWindow, ADropDuringARunChoosesTheFolderWithoutTouchingTheRun)
{
    TempFolder folder;
    const test::Bytes photo = test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, "M").build());
    // Many files keep the run busy long enough for the drop to arrive while it is going on.
    folder.writeMany(".", 5001, photo);
    const QString other = folder.makeFolder("other");
    MainWindowFixture fixture(folder.path());
    QTest::mouseClick(&fixture.find<QPushButton>("runButton"), Qt::LeftButton);
    ASSERT_TRUE(fixture.window->runInProgress());
    EXPECT_TRUE(Drop(fixture, QFile::encodeName(other)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SelectedText(fixture) == other; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.window->runInProgress(); }, 60000));
    // The dropped folder holds no photos, so a count of 5001 shows that the run stayed with its
    // first folder. Comparing the whole list also rules out a second message.
    EXPECT_EQ(fixture.messages.texts(), QStringList{"5001件のデータを抽出しました。"});
}

// A drop whose folder is still being looked up, or opened towards, when the user clicks another
// folder: the click wins.
TEST(DropOnMainWindow, ALaterClickWinsOverADropStillOnItsWay)
{
    TempFolder home;
    TempFolder elsewhere;
    home.makeFolder("clicked");
    elsewhere.makeFolder("slow/deep");
    // The lister captures these three by reference. They are declared before the fixture and so
    // destroyed after it, which keeps them alive as long as the window.
    std::mutex mutex;
    std::condition_variable released;
    bool holding = true;
    // The tree reads "slow" only once the test lets it.
    TreeFolderLister lister = [&](const QByteArray& path) {
        // Only the reading of "slow" itself is held; the path of "slow/deep" ends differently and
        // passes. The wait must take place off the test's own thread, since the test clears the
        // flag further down.
        if (path.endsWith("/slow")) {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return !holding; });
        }
        return ListChildFolders(path);
    };
    MainWindowServices services;
    services.folderLister = lister;
    MainWindowFixture fixture(home.path(), services);

    ASSERT_TRUE(Drop(fixture, QFile::encodeName(elsewhere.path() + "/slow/deep")));
    QTest::qWait(200);  // the tree now waits on "slow"
    FolderTreeView& tree = Tree(fixture);
    // "clicked" can only be looked up once the children of the home folder have been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.folders().hasBeenRead(tree.folders().homeIndex()); }));
    const QModelIndex clicked = tree.folders().childNamed(tree.folders().homeIndex(), "clicked");
    ASSERT_TRUE(clicked.isValid());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(clicked).center());
    // Checked without waiting, as a click selects at once.
    EXPECT_EQ(SelectedText(fixture), home.path() + "/clicked");
    {
        // Changing the flag under the mutex keeps the waiting thread from missing the wake-up
        // between testing the flag and going to sleep.
        std::lock_guard lock(mutex);
        holding = false;
    }
    released.notify_all();
    // Gives the released read time to arrive; the drop it belonged to must no longer move the
    // selection.
    QTest::qWait(300);
    EXPECT_EQ(SelectedText(fixture), home.path() + "/clicked");
}

}  // namespace
}  // namespace velto
