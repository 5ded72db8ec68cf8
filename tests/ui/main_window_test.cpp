#include "ui/main_window.h"

#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/dual_list_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QCheckBox>
#include <QToolButton>


namespace velto {
namespace {

using test::MainWindowFixture;
using test::TempFolder;

const test::Bytes kPhoto = {0xFF, 0xD8};

QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

QString CountLine(const TfrmVelto& window)
{
    return window.Label2->text() + window.Label1->text();
}

TEST(MainWindow, StartsReadyToRunWithTheDefaults)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    TfrmVelto& window = *fixture.window;

    EXPECT_EQ(window.windowTitle(), QString("標題・撮影日時のヴェルト"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.btOK);
    EXPECT_FALSE(window.btShow->isEnabled());
    EXPECT_FALSE(window.btSave->isEnabled());
    EXPECT_TRUE(window.btOK->isEnabled());
    EXPECT_FALSE(window.chbUnDr->isChecked());
    EXPECT_EQ(window.pbKen->value(), 0);
    EXPECT_FALSE(window.UnsavedResults);
    EXPECT_TRUE(window.ResultLines.isEmpty());
    // The count stands right behind its opening bracket.
    EXPECT_EQ(window.Label1->x(), window.Label2->x() + window.Label2->width() + 1);
    // The column dialog exists from the start, with every column chosen.
    EXPECT_EQ(window.DualListDlg->options().SelectedColumns.size(), 8);
    EXPECT_TRUE(window.DualListDlg->ExcludeBtn->isEnabled());
    EXPECT_FALSE(window.DualListDlg->isVisible());
}

TEST(MainWindow, ListsTheJpegFilesOfTheChosenFolderWithTheirCount)
{
    TempFolder folder;
    for (const char* name : {"b.JPG", "a.jpg", "c.jpeg", "d.png", "e.jpe", ".hidden.jpg"})
        folder.write(name, kPhoto);
    folder.makeFolder("sub.jpg");
    MainWindowFixture fixture(folder.path());

    EXPECT_EQ(Names(fixture.window->FLList), (QStringList{"a.jpg", "b.JPG", "c.jpeg"}));
    EXPECT_EQ(CountLine(*fixture.window), QString("対象ファイル(3)"));
    EXPECT_TRUE(fixture.messages.shown.empty());
}

TEST(MainWindow, AFolderWithoutPhotographsOrThatIsGoneGivesAnEmptyList)
{
    TempFolder folder;
    folder.makeFolder("only/a folder");
    MainWindowFixture empty(folder.path() + "/only");
    EXPECT_EQ(Names(empty.window->FLList), QStringList());
    EXPECT_EQ(CountLine(*empty.window), QString("対象ファイル(0)"));

    MainWindowFixture gone(folder.path() + "/not there");
    EXPECT_EQ(CountLine(*gone.window), QString("対象ファイル(0)"));
    EXPECT_TRUE(empty.messages.shown.empty());
    EXPECT_TRUE(gone.messages.shown.empty());
}

TEST(MainWindow, VersionShowsFourLinesWithTheVersionThird)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    QTest::mouseClick(fixture.window->btVer, Qt::LeftButton);
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    const QStringList lines = fixture.messages.shown[0].text.split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString("ヴェルト"));
    EXPECT_EQ(lines[2], QString("           Ver 1.10"));
    EXPECT_EQ(fixture.messages.shown[0].kind, test::RecordedMessages::Kind::Message);
}

TEST(MainWindow, SettingsOpensTheColumnDialogModally)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    bool wasModal = false;
    test::WhenModalOpens([&](QWidget* modal) {
        wasModal = modal == fixture.window->DualListDlg && modal->isModal();
        fixture.window->DualListDlg->reject();
    });
    QTest::mouseClick(fixture.window->btSelDl, Qt::LeftButton);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(fixture.window->DualListDlg->isVisible());
}

TEST(MainWindow, ExitClosesLikeTheCloseBox)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    QTest::mouseClick(fixture.window->btEX, Qt::LeftButton);
    EXPECT_FALSE(fixture.window->isVisible());
}

}  // namespace
}  // namespace velto
