// The folder tree as the user sees it: folders only, read without keeping the window waiting,
// following changes made outside the program, and names in any encoding.

#include "folders/folder_tree.h"
#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/folder_tree_view.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::TempFolder;

const test::Bytes kPhoto = {0xFF, 0xD8};

// Reads the rows in model order, so comparing the result checks the sorting as well as the names.
QStringList ChildTexts(const FolderTreeModel& model, const QModelIndex& node)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(node); ++row)
        texts.append(model.data(model.index(row, 0, node)).toString());
    return texts;
}

// A tree whose home node is the folder, opened and read.
struct ReadTree {
    // A constructor cannot use ASSERT, so the outcome of the wait is dropped here; a home that was
    // not read within the limit shows up as missing children in the checks that follow. The view
    // gets a size and is shown so that rows have rectangles to click.
    explicit ReadTree(const QString& folder, TreeFolderLister lister = ListChildFolders)
        : view(std::move(lister), QFile::encodeName(folder))
    {
        view.resize(400, 600);
        view.show();
        waitForChildren(home());
    }
    // Asked for at each use, because a plain QModelIndex is not updated when the model changes.
    QModelIndex home() { return view.folders().homeIndex(); }
    // Expanding starts the read, and qWaitFor runs the event loop until the model has taken in the
    // result, for ten seconds at most. It returns false on a timeout, so callers that go on to use
    // the children assert on it.
    bool waitForChildren(const QModelIndex& node)
    {
        view.expand(node);
        return QTest::qWaitFor([&] { return view.folders().hasBeenRead(node); }, 10000);
    }
    QStringList children(const QModelIndex& node) { return ChildTexts(view.folders(), node); }

    FolderTreeView view;
};

TEST(FolderTreeView, ShowsFoldersOnlyWithoutHiddenOnesAndSelectsWithEitherButton)
{
    TempFolder folder;
    folder.write("photo.jpg", kPhoto);
    folder.makeFolder("b");
    folder.makeFolder("A");
    folder.makeFolder(".hidden");
    folder.write("A/inner/x.jpg", kPhoto);
    ReadTree tree(folder.path());

    // The photograph and ".hidden" are left out, and "A" comes first although "b" was made before
    // it.
    EXPECT_EQ(tree.children(tree.home()), (QStringList{"A", "b"}));
    const QModelIndex a = tree.view.folders().childNamed(tree.home(), "A");
    const QModelIndex b = tree.view.folders().childNamed(tree.home(), "b");
    EXPECT_TRUE(tree.view.folders().hasChildren(a));  // may hold folders until it is read

    // The right button goes first and on the other folder, so that each of the two clicks has to
    // change the selection itself.
    QTest::mouseClick(tree.view.viewport(), Qt::RightButton, {}, tree.view.visualRect(b).center());
    EXPECT_EQ(tree.view.selectedFolder().text, folder.path() + "/b");
    QTest::mouseClick(tree.view.viewport(), Qt::LeftButton, {}, tree.view.visualRect(a).center());
    EXPECT_EQ(tree.view.selectedFolder().text, folder.path() + "/A");
    // With no current node the selected folder has an empty path, which is how callers can tell
    // that nothing is chosen.
    tree.view.setCurrentIndex({});
    EXPECT_TRUE(tree.view.selectedFolder().bytes.isEmpty());
}

TEST(FolderTreeView, FollowsFoldersMadeAndRemovedOutsideTheProgram)
{
    TempFolder folder;
    folder.makeFolder("kept");
    ReadTree tree(folder.path());
    ASSERT_EQ(tree.children(tree.home()), QStringList{"kept"});

    folder.makeFolder("added");
    // The change is noticed some time after makeFolder returns, so the children are polled.
    // "added" has to be sorted in before "kept", not appended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.children(tree.home()) == QStringList({"added", "kept"}); }, 10000))
        << tree.children(tree.home()).join(",").toStdString();
    ASSERT_TRUE(QDir(folder.path() + "/kept").removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.children(tree.home()) == QStringList({"added"}); }, 10000))
        << tree.children(tree.home()).join(",").toStdString();
}

// The children of a folder are read on a thread of their own: however long that takes, the
// window goes on handling its events, and the node gets its children when they are read.
TEST(FolderTreeView, ASlowFolderNeverKeepsTheWindowWaiting)
{
    TempFolder folder;
    folder.makeFolder("slow/inside");
    // The lister is handed paths as encoded bytes, so the path to hold up is compared in that
    // form.
    const QByteArray slow = QFile::encodeName(folder.path() + "/slow");
    // Keeps the lister waiting until the test opens it. The lister captures the shared_ptr by
    // value, so the mutex and the condition live as long as the lister does.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    ReadTree tree(folder.path(), [slow, gate](const QByteArray& path) {
        // Just this one folder is held up. The home folder must pass, or the ReadTree constructor
        // would wait for it in vain.
        if (path == slow) {
            std::unique_lock lock(gate->mutex);
            // The condition is tested before sleeping and after each wake-up, so it does not
            // matter whether the gate opens before or after the thread gets here.
            gate->opened.wait(lock, [&] { return gate->open; });
        }
        return ListChildFolders(path);
    });
    const QModelIndex node = tree.view.folders().childNamed(tree.home(), "slow");
    // Returns at once because the reading happens elsewhere. Done on the window's own thread, it
    // would hang right here, since the gate is opened further down.
    tree.view.expand(node);
    QTest::qWait(100);  // the event loop runs while the folder is being read
    EXPECT_FALSE(tree.view.folders().hasBeenRead(node));
    {
        // The flag changes under the mutex, so the change cannot fall between the waiting thread's
        // test and its sleep. The block ends before notify_all(), so the woken thread does not run
        // into a lock still held here.
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.view.folders().hasBeenRead(node); }, 10000));
    EXPECT_EQ(tree.children(node), QStringList{"inside"});
}

TEST(FolderTreeView, AFolderOfTenThousandSubfoldersIsReadWhole)
{
    TempFolder folder;
    const QString many = folder.makeFolder("many");
    // Names are padded to five digits, "00000" to "09999", so sorting by name gives numeric order
    // and row 9999 must be "09999".
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(::mkdir(QFile::encodeName(QString("%1/%2").arg(many).arg(i, 5, 10, QChar('0'))).constData(), 0755), 0);
    ReadTree tree(folder.path());
    const QModelIndex node = tree.view.folders().childNamed(tree.home(), "many");
    ASSERT_TRUE(tree.waitForChildren(node));
    EXPECT_EQ(tree.view.folders().rowCount(node), 10000);
    EXPECT_EQ(tree.view.folders().data(tree.view.folders().index(9999, 0, node)).toString(), QString("09999"));
}

TEST(FolderTreeView, SelectsAFolderByItsPathOpeningTheTreeDownToIt)
{
    TempFolder folder;
    folder.makeFolder("a/b/c");
    folder.makeFolder("a/z");
    ReadTree tree(folder.path());
    tree.view.selectFolder(QFile::encodeName(folder.path() + "/a/b/c"));
    // The levels below "a" have not been read yet, so the selection arrives after the reads on the
    // way down have finished, and the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.view.selectedFolder().text == folder.path() + "/a/b/c"; }, 10000));
    EXPECT_TRUE(tree.view.isExpanded(tree.view.folders().childNamed(tree.home(), "a")));

    tree.view.selectFolder(QFile::encodeName(folder.path() + "/a/missing"));
    // A path that does not exist brings no event to wait for, so the test gives the tree a fixed
    // time and then checks that the earlier selection still stands.
    QTest::qWait(200);
    EXPECT_EQ(tree.view.selectedFolder().text, folder.path() + "/a/b/c");
}

// A symbolic link to a folder (a ~/Pictures on another disk) opens like that folder; a link
// that leads nowhere is no folder, and is not shown.
TEST(FolderTreeView, ALinkToAFolderOpensLikeTheFolder)
{
    TempFolder folder;
    TempFolder elsewhere;
    elsewhere.makeFolder("2024/summer");
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(folder.path() + "/Pictures").constData()), 0);
    // The relative target is looked up beside the link, where nothing named "missing" exists.
    ASSERT_EQ(::symlink("missing", QFile::encodeName(folder.path() + "/broken").constData()), 0);
    ReadTree tree(folder.path());
    const QModelIndex pictures = tree.view.folders().childNamed(tree.home(), "Pictures");
    ASSERT_TRUE(tree.waitForChildren(pictures));
    EXPECT_EQ(tree.children(pictures), QStringList{"2024"});
    // The home node shows the working link and leaves out the broken one.
    EXPECT_EQ(tree.children(tree.home()), QStringList{"Pictures"});
}

// When no thread can be started to read a folder, the tree says so once and the node stays
// as it was: opening it again reads it.
TEST(FolderTreeView, AFolderThatNoThreadCouldReadIsReportedAndCanBeOpenedAgain)
{
    TempFolder folder;
    folder.makeFolder("a/inside");
    // Starts as false so that the home folder can be read first; it is shared with the starter
    // below, which looks at it on each call.
    auto refuse = std::make_shared<bool>(false);
    // Replaces the way threads are started. When refusing, it throws the std::system_error with
    // EAGAIN that std::thread throws when the system has no thread to give, so the work is not run
    // at all.
    FolderTreeView view(ListChildFolders, QFile::encodeName(folder.path()), [refuse](std::function<void()> work) {
        if (*refuse)
            throw std::system_error(EAGAIN, std::generic_category());
        StartDetachedThread(std::move(work));
    });
    view.show();
    FolderTreeModel& model = view.folders();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.hasBeenRead(model.homeIndex()); }, 10000));
    QStringList reported;
    QObject::connect(&model, &FolderTreeModel::readFailed, [&reported](const QString& error) { reported.append(error); });

    const QModelIndex a = model.childNamed(model.homeIndex(), "a");
    *refuse = true;
    view.expand(a);
    // There is no waiting here: the starter fails inside expand(), and the report has to have
    // arrived by the time that call returns.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith("フォルダ " + folder.path() + "/a は開けません。")) << reported[0].toStdString();
    EXPECT_FALSE(model.hasBeenRead(a));

    *refuse = false;
    // expand() does nothing on a node that is already open, so the node is closed first to make
    // the next call ask for the children again.
    view.collapse(a);
    view.expand(a);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.hasBeenRead(a); }, 10000));
    EXPECT_EQ(ChildTexts(model, a), QStringList{"inside"});
}

// A folder named in code page 932 shows its name as a Japanese user reads it, and selecting it
// lists its photograph.
TEST(FolderTreeView, AFolderNamedInCodePage932IsShownAndListedByItsName)
{
    TempFolder folder;
    test::WriteForeignNames(folder);
    MainWindowFixture fixture(folder.path());
    auto& tree = fixture.find<FolderTreeView>("folderTree");
    tree.expand(tree.folders().homeIndex());
    const QByteArray subfolder = test::ForeignNameSubfolder().bytes;
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.folders().hasBeenRead(tree.folders().homeIndex()); }, 10000));
    // The child is looked up by the bytes of its name as they stand on disk; the readable text is
    // checked separately on the next line.
    const QModelIndex found = tree.folders().childNamed(tree.folders().homeIndex(), subfolder);
    EXPECT_EQ(tree.folders().data(found).toString(), QString("写真"));

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(found).center());
    ASSERT_TRUE(fixture.waitForListing());
    EXPECT_EQ(fixture.listedNames(), QStringList{test::ForeignNameSubfolderPhoto().text});
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(1)"));
}

TEST(FolderTreeView, AFolderThatCannotBeListedGivesAnEmptyListAndOneErrorReport)
{
    TempFolder folder;
    folder.write("closed/a.jpg", kPhoto);
    const QByteArray closed = QFile::encodeName(folder.path() + "/closed");
    MainWindowFixture fixture(folder.path());
    auto& tree = fixture.find<FolderTreeView>("folderTree");
    tree.expand(tree.folders().homeIndex());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.folders().hasBeenRead(tree.folders().homeIndex()); }, 10000));
    // Done after the home folder has been read, so the node is already in the tree and can be
    // clicked.
    ASSERT_EQ(::chmod(closed.constData(), 0), 0);
    {
        // Root may read a folder whatever its mode, so chmod alone would not bring about the
        // refusal. The object lives through both the click and the wait, because the listing
        // happens between them.
        test::EnforcedPermissions enforced;
        if (!enforced.enforced())
            GTEST_SKIP() << "this machine does not let the test lower root's file capabilities";
        const QModelIndex node = tree.folders().childNamed(tree.folders().homeIndex(), "closed");
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(node).center());
        // Listed on a thread started now, which is refused as this one is.
        EXPECT_TRUE(fixture.waitForListing());
    }
    ::chmod(closed.constData(), 0755);
    EXPECT_EQ(fixture.listedNames(), QStringList());
    EXPECT_EQ(fixture.countLine(), QString("対象ファイル(0)"));
    // Exactly one report: the failure must be neither silent nor repeated.
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_TRUE(fixture.messages.shown[0].text.contains(folder.path() + "/closed"));
}

}  // namespace
}  // namespace velto
