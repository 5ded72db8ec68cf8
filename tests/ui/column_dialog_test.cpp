/*
 * Drives the column dialog through clicks, keys and direct calls, then reads the result back from
 * its lists, boxes and dialog.options(). Names move between a chosen and an unchosen list by way
 * of four buttons, and apart from the latitude/longitude box nothing reaches options() until OK,
 * Enter in a list or accept() commits it. Tests built on the fixture get a fresh dialog, opened
 * and active before the body runs, and find its parts by object name. The tests that close the
 * dialog in a loop open it again at the start of a round and count on the same starting lists each
 * time.
 */
#include "ui/column_dialog.h"

#include "tests/ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace velto {
namespace {

// Texts come in row order, so comparing the result with a QStringList checks the order of a list
// as well as its contents.
QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Goes by row, not by the order of clicking: names picked from the bottom up still come back from
// top to bottom.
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
    // The item is read right after this, so exactly one match is demanded. A failed ASSERT leaves
    // only this helper; the calling test runs on.
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // visualItemRect is given in viewport coordinates, so the click has to go to the viewport and
    // not to the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found[0]).center());
}

// The order of the fields matters: states() and the expected values in the tests fill them by
// position. True means enabled, and the defaulted == lets one EXPECT_EQ cover all four buttons.
struct ButtonStates {
    bool include, includeAll, exclude, excludeAll;
    bool operator==(const ButtonStates&) const = default;
};

// A first start chooses every column but 地名, which waits among the unchosen.
const QStringList kChosenAtFirst{"標題（又はコメント）", "撮影日時", "撮影地緯度経度", "機種モデル名",
                                 "作者名",               "フォルダ名", "ファイル名",   "タイムスタンプ"};
const QStringList kUnchosenAtFirst{"地名"};
// The nine names as they stand once everything has been excluded: 地名 was there already and the
// other eight are appended behind it. It is built from the two lists above, so it must stay below
// them.
const QStringList kEveryNameUnchosenFirst = kUnchosenAtFirst + kChosenAtFirst;

class ColumnDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // open() returns at once, where exec() would hold the test in its own event loop. The wait
        // is needed because some tests check hasFocus(), which is false for a widget in an
        // inactive window.
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    template <typename Part>
    Part* part(const char* name)
    {
        return &test::Find<Part>(dialog, name);
    }
    QListWidget* selected() { return part<QListWidget>("selectedList"); }
    QListWidget* unselected() { return part<QListWidget>("unselectedList"); }
    QToolButton* button(const char* name) { return part<QToolButton>(name); }
    QCheckBox* box(const char* name) { return part<QCheckBox>(name); }
    // The buttons are taken by their position among the group's children. Index 0 is the default
    // and index 2 means DatePriority::PreferModified in the tests below, so adding or reordering
    // buttons changes what these indexes stand for.
    QRadioButton* dateItem(int index) { return part<QGroupBox>("datePriority")->findChildren<QRadioButton*>()[index]; }
    ButtonStates states()
    {
        return {button("includeButton")->isEnabled(), button("includeAllButton")->isEnabled(),
                button("excludeButton")->isEnabled(), button("excludeAllButton")->isEnabled()};
    }

    ColumnDialog dialog;
};

TEST_F(ColumnDialogTest, StartsWithEveryColumnButThePlaceNameChosenAndTheDefaultOptions)
{
    EXPECT_EQ(dialog.windowTitle(), QString("抽出項目の選択"));
    EXPECT_EQ(Names(selected()), kChosenAtFirst);
    EXPECT_EQ(Names(unselected()), kUnchosenAtFirst);
    // The include pair takes names from the unchosen list and the exclude pair from the chosen
    // one. Both lists hold at least one name here, so all four buttons are enabled; emptying a
    // list disables the pair that takes from it.
    EXPECT_EQ(states(), (ButtonStates{true, true, true, true}));

    EXPECT_TRUE(dialog.options() == ColumnOptions());
    EXPECT_TRUE(dateItem(0)->isChecked());
    EXPECT_TRUE(box("headerLine")->isChecked());
    EXPECT_FALSE(box("dateSlash")->isChecked());
    EXPECT_FALSE(box("fullPathFolder")->isChecked());
    EXPECT_FALSE(box("splitLatitudeLongitude")->isChecked());
    EXPECT_FALSE(box("allFormats")->isChecked());
    EXPECT_TRUE(box("allFormats")->toolTip().contains("HEIC・RAW・TIFF・PNG・WebP"));
    EXPECT_EQ(box("xmpIptc")->text(), QString("XMP・IPTC の標題と作者も使う"));
    EXPECT_FALSE(box("xmpIptc")->isChecked());
    // It stands right under the box of the other formats.
    EXPECT_EQ(box("xmpIptc")->x(), box("allFormats")->x());
    EXPECT_GE(box("xmpIptc")->y(), box("allFormats")->geometry().bottom());
    EXPECT_LE(box("xmpIptc")->geometry().bottom(), dialog.height());
    EXPECT_FALSE(box("keepGoing")->isChecked());
    EXPECT_EQ(box("keepGoing")->text(), QString("開けないファイルがあっても続ける"));
    // It stands right under the box of titles beyond Exif.
    EXPECT_GE(box("keepGoing")->y(), box("xmpIptc")->geometry().bottom());
    EXPECT_LE(box("keepGoing")->geometry().bottom(), dialog.height());
    // OK and キャンセル at the foot, below every box, side by side and last in the focus order.
    const QWidget* ok = dialog.findChild<QPushButton*>("okButton");
    const QWidget* cancel = dialog.findChild<QPushButton*>("cancelButton");
    // Both pointers are dereferenced from here on, so a missing button has to end the test now.
    ASSERT_TRUE(ok && cancel);
    // findChildren also returns nested widgets, but geometry is relative to the parent. Only
    // direct children share the coordinates of ok->y(); a radio button, for one, counts from the
    // corner of its group box. Hidden widgets are passed over.
    for (const QWidget* other : dialog.findChildren<QWidget*>()) {
        if (other != ok && other != cancel && other->parentWidget() == &dialog && other->isVisibleTo(&dialog)) {
            EXPECT_LT(other->geometry().bottom(), ok->y()) << other->objectName().toStdString();
        }
    }
    EXPECT_EQ(cancel->y(), ok->y());
    EXPECT_GT(cancel->x(), ok->geometry().right());
    EXPECT_LE(ok->geometry().bottom(), dialog.height());
    EXPECT_EQ(box("keepGoing")->nextInFocusChain(), ok);
    EXPECT_EQ(ok->nextInFocusChain(), cancel);
}

// Options given to the dialog (those remembered from the last start) are shown and committed.
TEST(ColumnDialog, ShowsTheOptionsItStartsWith)
{
    // The flags set here are the opposite of their defaults, and so is the date choice, so that a
    // value the constructor ignored would show up as a difference.
    ColumnOptions options;
    options.SelectedColumns = {Column::FileName, Column::ShootingDate};
    // Six columns here and two above make eight. Column::PlaceName is in neither list, and the
    // comparisons below expect the dialog to leave it out as well.
    options.UnselectedColumns = {Column::Title,  Column::ShootingPlace, Column::CameraModel,
                                 Column::Author, Column::Folder,        Column::TimeStamp};
    options.DatePriority = DatePriority::PreferModified;
    options.DateSlash = true;
    options.HeaderLine = false;
    options.FullPathFolder = true;
    options.splitLatitudeLongitude = true;
    options.XmpIptc = true;
    ColumnDialog dialog(options);
    // Read before the dialog has been opened: the constructor alone must put the options in force.
    EXPECT_EQ(dialog.options(), options);
    EXPECT_EQ(Names(&test::Find<QListWidget>(dialog, "selectedList")), ColumnNames(options.SelectedColumns));
    EXPECT_TRUE(test::Find<QCheckBox>(dialog, "splitLatitudeLongitude").isChecked());
    EXPECT_TRUE(test::Find<QCheckBox>(dialog, "xmpIptc").isChecked());
    EXPECT_TRUE(test::Find<QGroupBox>(dialog, "datePriority").findChildren<QRadioButton*>()[2]->isChecked());
    // OK without a change commits the same.
    dialog.open();
    // The checks above cover the way from the options to the widgets; this commit covers the way
    // back.
    dialog.accept();
    EXPECT_EQ(dialog.options(), options);
}

// Either list holds every column's name whole, with no scroll bar: each name's row lies inside
// the list's view and its text fits the row.
TEST_F(ColumnDialogTest, EitherListShowsEveryNameWhole)
{
    // Both moves run on the same dialog. The first brings 地名 over, so the chosen list holds all
    // nine names; the second sends all nine to the other list.
    for (const char* move : {"includeAllButton", "excludeAllButton"}) {
        QTest::mouseClick(button(move), Qt::LeftButton);
        // Compared as std::string, since == on two const char* compares addresses.
        QListWidget* full = std::string(move) == "includeAllButton" ? selected() : unselected();
        ASSERT_EQ(full->count(), static_cast<int>(kColumnCount)) << move;
        // Layout work may still be waiting in the event queue, and the geometry read below must be
        // the final one.
        QApplication::processEvents();
        EXPECT_FALSE(full->verticalScrollBar()->isVisible()) << move;
        EXPECT_FALSE(full->horizontalScrollBar()->isVisible()) << move;
        const QRect view = full->viewport()->rect();
        for (int i = 0; i < full->count(); ++i) {
            const QRect row = full->visualItemRect(full->item(i));
            EXPECT_TRUE(view.contains(row)) << full->item(i)->text().toStdString();
            EXPECT_LE(full->fontMetrics().horizontalAdvance(full->item(i)->text()), row.width())
                << full->item(i)->text().toStdString();
            EXPECT_LE(full->fontMetrics().height(), row.height()) << full->item(i)->text().toStdString();
        }
        // The boxes below the lists stand clear of them.
        EXPECT_GE(box("fullPathFolder")->y(), full->geometry().bottom());
        EXPECT_GE(part<QGroupBox>("datePriority")->y(), full->geometry().bottom());
    }
}

// A caption too long for one line breaks between its phrases, never inside a word.
TEST_F(ColumnDialogTest, CaptionsWrapBetweenPhrases)
{
    // Each caption is given as the pieces it may be broken into. Joined without a separator, they
    // must yield the caption exactly.
    const struct {
        const char* box;
        QStringList phrases;
    } cases[] = {
        {"fullPathFolder", {"フォルダ名を", "フルパス表示"}},
        {"dateSlash", {"撮影日の区切を", "'/'にする"}},
        {"headerLine", {"１行目を", "項目名にする"}},
        {"splitLatitudeLongitude", {"緯度と経度を", "分けて出力する"}},
    };
    for (const auto& c : cases) {
        QString caption = box(c.box)->text();
        // remove() changes the local copy, which is why the loop below takes the text from the box
        // again.
        EXPECT_EQ(caption.remove('\n'), c.phrases.join(QString())) << c.box;
        // A line must be a whole phrase or the whole unbroken caption. For headerLine, "１行目を" and
        // "項目名にする" pass, and so does the caption on one line, but a break inside 項目名 leaves pieces
        // that match neither.
        for (const QString& line : box(c.box)->text().split('\n'))
            EXPECT_TRUE(c.phrases.contains(line) || line == c.phrases.join(QString())) << c.box << ": " << line.toStdString();
    }
    // This caption has to be broken; the loop above would also accept it on a single line.
    EXPECT_EQ(box("fullPathFolder")->text(), QString("フォルダ名を\nフルパス表示"));
}

// Rows 4 and 5 of the chosen list move first. They land behind 地名 in reverse, and ファイル名 slides
// from row 6 to row 4, where the first moved name stood, and is selected there. Moving the pair
// back reverses it once more, so 作者名 again precedes フォルダ名, but now at the end of the list.
TEST_F(ColumnDialogTest, SelectedNamesMoveInReverseOrderAndTheSourceSelectsNearWhereTheyWere)
{
    ClickName(selected(), "作者名");
    ClickName(selected(), "フォルダ名", Qt::ControlModifier);
    QTest::mouseClick(button("excludeButton"), Qt::LeftButton);

    EXPECT_EQ(Names(unselected()), (QStringList{"地名", "フォルダ名", "作者名"}));
    EXPECT_EQ(Names(selected()),
              (QStringList{"標題（又はコメント）", "撮影日時", "撮影地緯度経度", "機種モデル名", "ファイル名", "タイムスタンプ"}));
    EXPECT_TRUE(selected()->hasFocus());
    EXPECT_EQ(SelectedNames(selected()), QStringList{"ファイル名"});
    EXPECT_EQ(SelectedNames(unselected()), QStringList());
    EXPECT_EQ(states(), (ButtonStates{true, true, true, true}));

    ClickName(unselected(), "フォルダ名");
    ClickName(unselected(), "作者名", Qt::ControlModifier);
    QTest::mouseClick(button("includeButton"), Qt::LeftButton);

    // Six names had stayed, so mid(5) begins at the last of them, タイムスタンプ, and shows the two
    // arrivals behind it.
    EXPECT_EQ(Names(selected()).mid(5), (QStringList{"タイムスタンプ", "作者名", "フォルダ名"}));
    EXPECT_EQ(Names(unselected()), kUnchosenAtFirst);
    EXPECT_TRUE(unselected()->hasFocus());
    EXPECT_EQ(states(), (ButtonStates{true, true, true, true}));
    // Moved names arrive unselected; the target keeps its own selection.
    EXPECT_EQ(SelectedNames(selected()), QStringList{"ファイル名"});
}

TEST_F(ColumnDialogTest, AMoveWithNothingSelectedOnlySelectsTheFirstName)
{
    QTest::mouseClick(button("excludeAllButton"), Qt::LeftButton);
    // Drops any selection the move may have left, so that the next click surely starts from none.
    unselected()->clearSelection();

    // Without a selection the click moves nothing and selects row 0, which gives the second click
    // a name to move. Once 地名 has gone, 標題（又はコメント） takes over row 0 and is selected in turn.
    QTest::mouseClick(button("includeButton"), Qt::LeftButton);
    EXPECT_EQ(Names(unselected()), kEveryNameUnchosenFirst);
    EXPECT_TRUE(unselected()->hasFocus());
    EXPECT_EQ(SelectedNames(unselected()), QStringList{"地名"});

    QTest::mouseClick(button("includeButton"), Qt::LeftButton);
    EXPECT_EQ(Names(selected()), QStringList{"地名"});
    EXPECT_EQ(SelectedNames(unselected()), QStringList{"標題（又はコメント）"});
}

TEST_F(ColumnDialogTest, MovingTheLastNameSelectsTheNewLastName)
{
    // This is row 7, the last of eight. Nothing slides into its place, so the selection falls back
    // to row 6.
    ClickName(selected(), "タイムスタンプ");
    QTest::mouseClick(button("excludeButton"), Qt::LeftButton);
    EXPECT_EQ(SelectedNames(selected()), QStringList{"ファイル名"});
}

// Moving selected names reverses them, but moving everything appends the names in the order they
// had. On the way back all nine follow the order of the unchosen list, so 地名 ends up first and the
// order of the first start does not return.
TEST_F(ColumnDialogTest, MovingEveryNameKeepsTheOrderAndEmptiesTheSource)
{
    QTest::mouseClick(button("excludeAllButton"), Qt::LeftButton);
    EXPECT_EQ(Names(unselected()), kEveryNameUnchosenFirst);
    EXPECT_EQ(Names(selected()), QStringList());
    EXPECT_TRUE(selected()->hasFocus());
    EXPECT_EQ(states(), (ButtonStates{true, true, false, false}));

    QTest::mouseClick(button("includeAllButton"), Qt::LeftButton);
    EXPECT_EQ(Names(selected()), kEveryNameUnchosenFirst);
    EXPECT_EQ(states(), (ButtonStates{false, false, true, true}));
}

TEST_F(ColumnDialogTest, OkCommitsEverythingTheDialogShows)
{
    ClickName(selected(), "ファイル名");
    QTest::mouseClick(button("excludeButton"), Qt::LeftButton);
    QTest::mouseClick(box("dateSlash"), Qt::LeftButton);
    // Of the boxes clicked here only this one starts ticked, so the click clears it where the
    // others become set.
    QTest::mouseClick(box("headerLine"), Qt::LeftButton);
    QTest::mouseClick(box("fullPathFolder"), Qt::LeftButton);
    QTest::mouseClick(dateItem(2), Qt::LeftButton);
    QTest::mouseClick(box("allFormats"), Qt::LeftButton);
    QTest::mouseClick(box("xmpIptc"), Qt::LeftButton);
    QTest::mouseClick(box("keepGoing"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>("okButton"), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    const ColumnOptions& options = dialog.options();
    // FileName is appended behind PlaceName, and the committed vector keeps that order. Eight
    // chosen columns less one leave seven.
    EXPECT_EQ(options.UnselectedColumns, (std::vector<Column>{Column::PlaceName, Column::FileName}));
    EXPECT_EQ(options.SelectedColumns.size(), 7u);
    EXPECT_TRUE(options.DateSlash);
    EXPECT_FALSE(options.HeaderLine);
    EXPECT_TRUE(options.FullPathFolder);
    EXPECT_EQ(options.DatePriority, DatePriority::PreferModified);
    EXPECT_TRUE(options.AllFormats);
    EXPECT_TRUE(options.XmpIptc);
    EXPECT_TRUE(options.KeepGoing);
}

TEST_F(ColumnDialogTest, EmptyingTheChoiceAndOkLeavesNoColumnAndExcludeDisabled)
{
    // An empty choice is not refused: OK commits it, and the exclude button stays disabled after
    // the dialog has closed.
    QTest::mouseClick(button("excludeAllButton"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>("okButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog.options().SelectedColumns.empty());
    EXPECT_FALSE(button("excludeButton")->isEnabled());
}

// Every way out but OK restores the last commit, except the latitude/longitude box, which is
// in force the moment it is toggled.
TEST_F(ColumnDialogTest, CancelEscAndAWindowManagerCloseRestoreAllButTheGpsBox)
{
    // Esc is sent to a list instead of the dialog, which also shows that the list does not keep
    // the key to itself.
    const std::vector<std::pair<const char*, std::function<void()>>> waysOut{
        {"Cancel", [this] { QTest::mouseClick(part<QPushButton>("cancelButton"), Qt::LeftButton); }},
        {"Esc in a list", [this] { QTest::keyClick(selected(), Qt::Key_Escape); }},
        {"window manager", [this] { dialog.close(); }},
    };
    for (const auto& [how, leave] : waysOut) {
        SCOPED_TRACE(how);
        // SetUp has opened the dialog for the first round; later rounds find it closed by the way
        // out before them.
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Since this box is not restored, its value flips with each round: false to true, true to
        // false, then false to true. Reading it afresh keeps the expectations right.
        const bool gpsBefore = dialog.options().splitLatitudeLongitude;
        QTest::mouseClick(button("excludeAllButton"), Qt::LeftButton);
        QTest::mouseClick(box("dateSlash"), Qt::LeftButton);
        QTest::mouseClick(box("headerLine"), Qt::LeftButton);
        QTest::mouseClick(box("fullPathFolder"), Qt::LeftButton);
        // Moves the choice off the default button, so that finding button 0 checked afterwards
        // proves it was put back.
        QTest::mouseClick(dateItem(1), Qt::LeftButton);
        QTest::mouseClick(box("allFormats"), Qt::LeftButton);
        QTest::mouseClick(box("xmpIptc"), Qt::LeftButton);
        QTest::mouseClick(box("keepGoing"), Qt::LeftButton);
        QTest::mouseClick(box("splitLatitudeLongitude"), Qt::LeftButton);
        EXPECT_EQ(dialog.options().splitLatitudeLongitude, !gpsBefore);
        EXPECT_EQ(ColumnNames(dialog.options().SelectedColumns), kChosenAtFirst);  // nothing committed yet

        leave();

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Lists and boxes are checked as well as options(), since either could be restored while
        // the other kept the change.
        EXPECT_EQ(Names(selected()), kChosenAtFirst);
        EXPECT_EQ(Names(unselected()), kUnchosenAtFirst);
        EXPECT_EQ(states(), (ButtonStates{true, true, true, true}));
        EXPECT_FALSE(box("dateSlash")->isChecked());
        EXPECT_TRUE(box("headerLine")->isChecked());
        EXPECT_FALSE(box("fullPathFolder")->isChecked());
        EXPECT_TRUE(dateItem(0)->isChecked());
        EXPECT_FALSE(box("allFormats")->isChecked());
        EXPECT_FALSE(dialog.options().AllFormats);
        EXPECT_FALSE(box("xmpIptc")->isChecked());
        EXPECT_FALSE(dialog.options().XmpIptc);
        EXPECT_FALSE(box("keepGoing")->isChecked());
        EXPECT_FALSE(dialog.options().KeepGoing);
        EXPECT_EQ(box("splitLatitudeLongitude")->isChecked(), !gpsBefore);
        EXPECT_EQ(dialog.options().splitLatitudeLongitude, !gpsBefore);
    }
}

TEST_F(ColumnDialogTest, EnterInEitherListCommitsAndCloses)
{
    for (QListWidget* list : {unselected(), selected()}) {
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // A click without Ctrl replaces whatever selection the last round left, so only this name
        // moves.
        ClickName(selected(), "撮影日時");
        QTest::mouseClick(button("excludeButton"), Qt::LeftButton);
        // The exclude click leaves the focus in the chosen list, so the round for the other list
        // has to set it.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.options().UnselectedColumns, (std::vector<Column>{Column::PlaceName, Column::ShootingDate}));
        ClickName(unselected(), "撮影日時");  // chosen again for the next round
        QTest::mouseClick(button("includeButton"), Qt::LeftButton);
        // Commits the move back, so the second round starts with 地名 alone unchosen. 撮影日時 now
        // stands last among the chosen names, which no check here looks at.
        dialog.accept();
    }
}

}  // namespace
}  // namespace velto
