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

#include <unistd.h>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::TempFolder;

const test::Bytes kPhoto = {0xFF, 0xD8};

// Drags the path onto the window and drops it; says whether the window took the drop.
bool Drop(TfrmVelto& window, const QByteArray& path)
{
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("file://") + QString::fromLatin1(path.toPercentEncoding("/")))});
    const QPoint at = window.FLList->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

QString SelectedText(TfrmVelto& window)
{
    return window.tvFoldr->selectedFolder().text;
}

TEST(DropOnMainWindow, ADroppedFolderIsSelectedAndListedAsAfterAClick)
{
    TempFolder home;
    TempFolder elsewhere;
    home.makeFolder("start");
    elsewhere.write("deep/er/a.jpg", kPhoto);
    elsewhere.write("deep/er/b.JPG", kPhoto);
    MainWindowFixture fixture(home.path() + "/start");
    TfrmVelto& window = *fixture.window;
    const QString target = elsewhere.path() + "/deep/er";

    ASSERT_TRUE(Drop(window, QFile::encodeName(target)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectedText(window) == target; }, 10000)) << SelectedText(window).toStdString();
    EXPECT_EQ(window.FLList->count(), 2);
    EXPECT_EQ(window.Label1->text(), QString("2)"));
    EXPECT_TRUE(window.tvFoldr->visualRect(window.tvFoldr->currentIndex()).intersects(window.tvFoldr->viewport()->rect()));
}

TEST(DropOnMainWindow, ADroppedFileSelectsItsFolderWhateverItsNameIsMadeOf)
{
    TempFolder home;
    TempFolder folder;
    test::WriteForeignNames(folder);
    MainWindowFixture fixture(home.path());
    const NativePath subfolder = NativePath::fromBytes(QFile::encodeName(folder.path())).child(test::ForeignNameSubfolder());
    const QByteArray photo = subfolder.bytes + '/' + test::ForeignNameSubfolderPhoto().bytes;

    ASSERT_TRUE(Drop(*fixture.window, photo));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.window->tvFoldr->selectedFolder() == subfolder; }, 10000))
        << SelectedText(*fixture.window).toStdString();
    ASSERT_EQ(fixture.window->FLList->count(), 1);
    EXPECT_EQ(fixture.window->FLList->item(0)->text(), test::ForeignNameSubfolderPhoto().text);
}

TEST(DropOnMainWindow, NothingThatIsNoFolderOnDiskIsTaken)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    EXPECT_FALSE(Drop(*fixture.window, QFile::encodeName(folder.path() + "/not there")));
    QMimeData text;
    text.setText("just text");
    QDragEnterEvent enter({10, 10}, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixture.window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(SelectedText(*fixture.window), folder.path());
}

TEST(DropOnMainWindow, ADropDuringARunIsRefused)
{
    TempFolder folder;
    folder.write("a.jpg", kPhoto);
    folder.write("b.jpg", kPhoto);
    const QString other = folder.makeFolder("other");
    MainWindowFixture fixture(folder.path());
    bool taken = true;
    QTimer::singleShot(0, fixture.window.get(), [&] { taken = Drop(*fixture.window, QFile::encodeName(other)); });
    QTest::mouseClick(fixture.window->btOK, Qt::LeftButton);
    EXPECT_FALSE(taken);
    QTest::qWait(100);
    EXPECT_EQ(SelectedText(*fixture.window), folder.path());
}

}  // namespace
}  // namespace velto
