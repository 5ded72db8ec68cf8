/*
 * Drives the column-choosing dialog with simulated clicks and keys, then compares what it shows
 * with what it has committed. The fixture opens a fresh dialog for each test and waits until it is
 * the active window, since the focus checks mean nothing before that. Small helpers take snapshots
 * of the lists, the selection and the four move buttons, while dialog.options() gives the
 * committed side. Moves and ticks alter the shown side first; OK or Enter carries them over to the
 * options, and the other ways out roll them back, apart from the one box that takes effect at
 * once.
 */
#include "ui/dual_list_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace velto {
namespace {

QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Walks the rows instead of asking for the selected items, so the names come in list order
// whatever order they were clicked in.
QStringList SelectedNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            names.append(list->item(i)->text());
    }
    return names;
}

// Clicks a name as a user does; with Ctrl held it joins the selection.
void ClickName(QListWidget* list, const QString& name, Qt::KeyboardModifiers modifiers = {})
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    // ASSERT_EQ needs a function that returns void. On failure it leaves this helper before
    // found[0] is read, but the calling test goes on.
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found[0]).center());
}

// Lets one EXPECT_EQ compare all four buttons. StatesOf fills the fields by position, so their
// order here must match its list: {false, false, true, true} means nothing can be included and
// names can be excluded.
struct ButtonStates {
    bool include, includeAll, exclude, excludeAll;
    bool operator==(const ButtonStates&) const = default;
};

ButtonStates StatesOf(const TDualListDlg& dialog)
{
    return {dialog.IncludeBtn->isEnabled(), dialog.IncAllBtn->isEnabled(), dialog.ExcludeBtn->isEnabled(),
            dialog.ExAllBtn->isEnabled()};
}

// The order is part of the expectation: the tests count on "作者名", "フォルダ名", "ファイル名" and "タイムスタンプ"
// being rows 4 to 7.
const QStringList kCatalogue{"標題（又はコメント）", "撮影日時", "撮影地緯度経度", "機種モデル名",
                             "作者名",               "フォルダ名", "ファイル名",   "タイムスタンプ"};

class DualListDialog : public testing::Test {
protected:
    void SetUp() override
    {
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The index follows the order in which findChildren returns the buttons and is not checked
    // against their number. The OK test expects button 2 to be committed as DatePriority 2.
    QRadioButton* dateItem(int index) { return dialog.rgDate->findChildren<QRadioButton*>()[index]; }

    TDualListDlg dialog;
};

TEST_F(DualListDialog, StartsWithEveryColumnChosenAndTheDefaultOptions)
{
    EXPECT_EQ(dialog.windowTitle(), QString("抽出項目の選択"));
    EXPECT_EQ(Names(dialog.DstList), kCatalogue);
    EXPECT_EQ(Names(dialog.SrcList), QStringList());
    EXPECT_EQ(StatesOf(dialog), (ButtonStates{false, false, true, true}));

    EXPECT_TRUE(dialog.options() == ColumnOptions());  // every start begins with the defaults
    EXPECT_TRUE(dateItem(0)->isChecked());
    EXPECT_TRUE(dialog.cbHead->isChecked());
}

TEST_F(DualListDialog, SelectedNamesMoveInReverseOrderAndTheSourceSelectsNearWhereTheyWere)
{
    ClickName(dialog.DstList, "作者名");
    ClickName(dialog.DstList, "フォルダ名", Qt::ControlModifier);
    QTest::mouseClick(dialog.ExcludeBtn, Qt::LeftButton);

    // The names were rows 4 and 5 of the target and arrive as 5, then 4.
    EXPECT_EQ(Names(dialog.SrcList), (QStringList{"フォルダ名", "作者名"}));
    EXPECT_EQ(Names(dialog.DstList),
              (QStringList{"標題（又はコメント）", "撮影日時", "撮影地緯度経度", "機種モデル名", "ファイル名", "タイムスタンプ"}));
    EXPECT_TRUE(dialog.DstList->hasFocus());
    // The first moved name stood at row 4; after the move row 4 holds "ファイル名", so that is the one
    // selected.
    EXPECT_EQ(SelectedNames(dialog.DstList), QStringList{"ファイル名"});
    EXPECT_EQ(SelectedNames(dialog.SrcList), QStringList());
    // Both lists hold names now, so all four buttons are enabled, although nothing is selected in
    // SrcList. The buttons follow the contents, not the selection.
    EXPECT_EQ(StatesOf(dialog), (ButtonStates{true, true, true, true}));

    ClickName(dialog.SrcList, "フォルダ名");
    ClickName(dialog.SrcList, "作者名", Qt::ControlModifier);
    QTest::mouseClick(dialog.IncludeBtn, Qt::LeftButton);

    // Six names had stayed, so index 5 is the last of them and the two returning names follow it.
    // Reversed a second time, they are back in their first relative order, but at the end of the
    // list instead of their old rows.
    EXPECT_EQ(Names(dialog.DstList).mid(5), (QStringList{"タイムスタンプ", "作者名", "フォルダ名"}));
    EXPECT_EQ(Names(dialog.SrcList), QStringList());
    EXPECT_TRUE(dialog.SrcList->hasFocus());
    EXPECT_EQ(StatesOf(dialog), (ButtonStates{false, false, true, true}));
    // Moved names arrive unselected; the target keeps its own selection.
    EXPECT_EQ(SelectedNames(dialog.DstList), QStringList{"ファイル名"});
}

TEST_F(DualListDialog, AMoveWithNothingSelectedOnlySelectsTheFirstName)
{
    QTest::mouseClick(dialog.ExAllBtn, Qt::LeftButton);
    // Makes sure the next click meets an empty selection, whatever the move before it left
    // selected.
    dialog.SrcList->clearSelection();

    QTest::mouseClick(dialog.IncludeBtn, Qt::LeftButton);
    EXPECT_EQ(Names(dialog.SrcList), kCatalogue);
    EXPECT_TRUE(dialog.SrcList->hasFocus());
    EXPECT_EQ(SelectedNames(dialog.SrcList), QStringList{"標題（又はコメント）"});

    // The first click moved nothing but selected row 0, so this one has a name to move. Row 0 is
    // then "撮影日時", which becomes the new selection.
    QTest::mouseClick(dialog.IncludeBtn, Qt::LeftButton);
    EXPECT_EQ(Names(dialog.DstList), QStringList{"標題（又はコメント）"});
    EXPECT_EQ(SelectedNames(dialog.SrcList), QStringList{"撮影日時"});
}

TEST_F(DualListDialog, MovingTheLastNameSelectsTheNewLastName)
{
    ClickName(dialog.DstList, "タイムスタンプ");
    QTest::mouseClick(dialog.ExcludeBtn, Qt::LeftButton);
    // Row 7 was moved and rows 0 to 6 remain, so the selection falls back to row 6.
    EXPECT_EQ(SelectedNames(dialog.DstList), QStringList{"ファイル名"});
}

TEST_F(DualListDialog, MovingEveryNameKeepsTheOrderAndEmptiesTheSource)
{
    QTest::mouseClick(dialog.ExAllBtn, Qt::LeftButton);
    // Unlike a move of selected names, moving everything does not reverse the order, in this
    // direction or on the way back.
    EXPECT_EQ(Names(dialog.SrcList), kCatalogue);
    EXPECT_EQ(Names(dialog.DstList), QStringList());
    EXPECT_TRUE(dialog.DstList->hasFocus());
    EXPECT_EQ(StatesOf(dialog), (ButtonStates{true, true, false, false}));

    QTest::mouseClick(dialog.IncAllBtn, Qt::LeftButton);
    EXPECT_EQ(Names(dialog.DstList), kCatalogue);
    EXPECT_EQ(StatesOf(dialog), (ButtonStates{false, false, true, true}));
}

TEST_F(DualListDialog, OkCommitsEverythingTheDialogShows)
{
    ClickName(dialog.DstList, "ファイル名");
    QTest::mouseClick(dialog.ExcludeBtn, Qt::LeftButton);
    QTest::mouseClick(dialog.cbDtRep, Qt::LeftButton);
    // The header box starts ticked, so this click clears it, while the clicks on cbDtRep and
    // cbFPass tick theirs.
    QTest::mouseClick(dialog.cbHead, Qt::LeftButton);
    QTest::mouseClick(dialog.cbFPass, Qt::LeftButton);
    QTest::mouseClick(dateItem(2), Qt::LeftButton);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    const ColumnOptions& options = dialog.options();
    EXPECT_EQ(options.UnselectedColumns, QStringList{"ファイル名"});
    EXPECT_EQ(options.SelectedColumns.size(), 7);
    EXPECT_TRUE(options.DateSlash);
    EXPECT_FALSE(options.HeaderLine);
    EXPECT_TRUE(options.FullPathFolder);
    EXPECT_EQ(options.DatePriority, 2);
}

TEST_F(DualListDialog, EmptyingTheChoiceAndOkLeavesNoColumnAndExcludeDisabled)
{
    QTest::mouseClick(dialog.ExAllBtn, Qt::LeftButton);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    // OK accepts an empty choice; it neither refuses it nor puts the defaults back.
    EXPECT_TRUE(dialog.options().SelectedColumns.isEmpty());
    EXPECT_FALSE(dialog.ExcludeBtn->isEnabled());
}

// Every way out but OK restores the last commit, except the latitude/longitude box, which is
// in force the moment it is toggled.
TEST_F(DualListDialog, CancelEscAndAWindowManagerCloseRestoreAllButTheGpsBox)
{
    // The Esc key is sent to a list, so it has to find its way up to the dialog. close() delivers
    // a close event, as a window manager's request does.
    const std::vector<std::pair<const char*, std::function<void(TDualListDlg&)>>> waysOut{
        {"Cancel", [](TDualListDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }},
        {"Esc in a list", [](TDualListDlg& d) { QTest::keyClick(d.DstList, Qt::Key_Escape); }},
        {"window manager", [](TDualListDlg& d) { d.close(); }},
    };
    // The rounds share one dialog, so each starts from what the round before restored. The
    // latitude/longitude box alone carries over and flips every time, which is why its state is
    // read afresh in gpsBefore.
    for (const auto& [how, leave] : waysOut) {
        SCOPED_TRACE(how);
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const bool gpsBefore = dialog.options().cbGPS;
        QTest::mouseClick(dialog.ExAllBtn, Qt::LeftButton);
        QTest::mouseClick(dialog.cbDtRep, Qt::LeftButton);
        QTest::mouseClick(dialog.cbHead, Qt::LeftButton);
        QTest::mouseClick(dialog.cbFPass, Qt::LeftButton);
        QTest::mouseClick(dateItem(1), Qt::LeftButton);
        QTest::mouseClick(dialog.cbGPS, Qt::LeftButton);
        // The options already hold the new value while the dialog is still open, whereas the
        // column choice below is unchanged.
        EXPECT_EQ(dialog.options().cbGPS, !gpsBefore);
        EXPECT_EQ(dialog.options().SelectedColumns, kCatalogue);  // nothing committed yet

        leave(dialog);

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Names(dialog.DstList), kCatalogue);
        EXPECT_EQ(Names(dialog.SrcList), QStringList());
        EXPECT_EQ(StatesOf(dialog), (ButtonStates{false, false, true, true}));
        EXPECT_FALSE(dialog.cbDtRep->isChecked());
        EXPECT_TRUE(dialog.cbHead->isChecked());
        EXPECT_FALSE(dialog.cbFPass->isChecked());
        EXPECT_TRUE(dateItem(0)->isChecked());
        EXPECT_EQ(dialog.cbGPS->isChecked(), !gpsBefore);
        EXPECT_EQ(dialog.options().cbGPS, !gpsBefore);
    }
}

TEST_F(DualListDialog, EnterInEitherListCommitsAndCloses)
{
    for (QListWidget* list : {dialog.SrcList, dialog.DstList}) {
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ClickName(dialog.DstList, "撮影日時");
        QTest::mouseClick(dialog.ExcludeBtn, Qt::LeftButton);
        // Excluding a name leaves the focus in DstList, so the list under test is given it
        // explicitly.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.options().UnselectedColumns, QStringList{"撮影日時"});
        QTest::mouseClick(dialog.IncAllBtn, Qt::LeftButton);  // back to every column
        // Commits the refilled lists on the hidden dialog. Otherwise the next round could start
        // without "撮影日時" in DstList and ClickName would not find it.
        dialog.accept();
    }
}

}  // namespace
}  // namespace velto
