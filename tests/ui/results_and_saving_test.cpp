// The results window, saving the results, and the question when the main window closes.

#include "output/results_file.h"
#include "text/system_error_text.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/failing_file_systems.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/design_metrics.h"
#include "ui/remembered_settings.h"
#include "ui/results_window.h"
#include "ui/save_dialog.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::RecordedMessages;
using test::TempFolder;

// Drives the main window through its real widgets: a run over small photographs opens the results
// window, a save passes through a modal file dialog, and closing asks about unsaved results. A
// modal dialog holds up the call that opens it, so its answer is arranged first, with
// WhenModalOpens, AnswerSaveDialog or CancelSaveDialog, and the save, click or close comes after.
// The program's own messages are recorded in the fixture's messages.shown and take their replies
// in order from messages.answers. The file dialog's question about replacing a file is a real
// message box and does not appear in that record.
const QString kQuestion = QStringLiteral("抽出データが保存されていません。\r\n保存しますか？");

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison
// tells a missing file from an empty one.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Tag 0x0110 is the camera model in the TIFF directory. One text field is enough Exif for the
// photograph to get a line in the results.
test::Bytes PhotoWithModel(const std::string& model)
{
    return test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
}

// Photographs in a folder of their own, so that saves beside them do not mix with them.
struct OwnFolder {
    OwnFolder()
    {
        folder.write("photos/a.jpg", PhotoWithModel("Canon EOS 40D"));
        // The second name holds 髙 and ¥, which the code page 932 check in the Saving tests looks
        // for as bytes.
        folder.write("photos/髙橋 ¥.jpg", PhotoWithModel("NIKON D70"));
    }
    TempFolder folder;
};

// A main window that holds results as after a run: shown once, not saved.
struct WithResults : OwnFolder, MainWindowFixture {
    // OwnFolder has to stay the first base: bases are built in the order they are listed, and the
    // window's fixture already reads folder.path() here. In reverse, the window is gone before its
    // folder is removed.
    WithResults() : MainWindowFixture(folder.path() + "/photos")
    {
        run();
        // Drops what the run itself reported, so that tests can count messages from zero.
        messages.shown.clear();
    }
    // Looks at visibility because a closed window can remain a child of the main window until the
    // event loop deletes it. Gives nullptr when no results window is open.
    ResultsWindow* shown() const
    {
        for (ResultsWindow* open : window->findChildren<ResultsWindow*>()) {
            if (open->isVisible())
                return open;
        }
        return nullptr;
    }
    // The results window's text, once every line is in.
    QString shownText() const
    {
        // Needs an open results window. The lines arrive while events are handled, so the wait has
        // to run the event loop. A timeout is recorded with ADD_FAILURE because the fatal
        // assertions cannot be used in a function that returns a value; the text so far is still
        // returned.
        ResultsWindow* results = shown();
        if (!QTest::qWaitFor([results] { return results->textComplete(); }))
            ADD_FAILURE() << "the results window never held every line";
        return test::Find<QPlainTextEdit>(*results, "resultsText").toPlainText();
    }
};

// Answers the save dialog as a user does: picks the file type, types the name, presses Save,
// and says はい when the dialog asks before it replaces a file of that name. meanwhile runs
// between choosing the name and the save, as another program might.
void AnswerSaveDialog(const QString& typedName, int fileType, std::function<void()> meanwhile = {})
{
    // The callback runs after this function has returned, when the dialog opens, so it holds
    // copies of the arguments.
    test::WhenModalOpens([typedName, fileType, meanwhile](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->selectNameFilter(dialog->nameFilters()[fileType]);
        // selectNameFilter makes the choice from code, whereas filterSelected reports a user's
        // choice, so the signal is sent by hand for whatever listens to it.
        emit dialog->filterSelected(dialog->nameFilters()[fileType]);
        QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        name->setText(typedName);
        if (meanwhile)
            meanwhile();
        // selectedFiles gives the name with the default suffix added: typing "list" a second time
        // finds "list.CSV". The answer must be arranged before accept(), which waits inside the
        // question until it is answered.
        if (QFileInfo::exists(dialog->selectedFiles().value(0)))
            test::WhenMessageBoxOpens(QMessageBox::Yes);
        // QFileDialog makes accept() protected while QDialog has it public. The cast makes the
        // call possible, and being virtual it still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
}

void CancelSaveDialog()
{
    // Answers one dialog, so it has to be called again before another save that is to be
    // cancelled.
    test::WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
}

TEST(ResultsWindow, ShowsEveryLineFollowedByALineBreakBesideTheMainWindow)
{
    WithResults fixture;
    ResultsWindow* shown = fixture.shown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), QString("抽出結果"));
    const auto& text = test::Find<QPlainTextEdit>(*shown, "resultsText");
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_EQ(text.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The heading line and one line for each of the two photographs in OwnFolder.
    ASSERT_EQ(fixture.window->resultLines().size(), 3);
    EXPECT_EQ(fixture.shownText(), fixture.window->resultLines().join("\n") + "\n");
    // Never over the main window, whatever room the screen has.
    EXPECT_FALSE(shown->frameGeometry().intersects(fixture.window->frameGeometry()));
    EXPECT_TRUE(fixture.window->screen()->availableGeometry().contains(shown->frameGeometry()));
}

// The text box answers the keys of a text box, and Ctrl+S is the save button also from the
// results window.
// The second page lists the files of the run that gave no line, with their reasons, and saves
// that list as UTF-8 CSV through the same safe save, asking before it replaces a file.
TEST(ResultsWindow, TheSecondPageListsTheFilesWithoutALineAndSavesThem)
{
    TempFolder folder;
    folder.write("photos/a.jpg", PhotoWithModel("A"));
    // A JPEG with an APP0 segment but no Exif, and below it a file of no bytes: two files without
    // a line, for two different reasons. With a.jpg giving a line, the tab counts 2.
    folder.write("photos/b.jpg", test::JpegBuilder().app0().build());
    folder.write("photos/c.jpg", {});
    MainWindowFixture fixture(folder.path() + "/photos");
    fixture.run();
    ResultsWindow* shown = nullptr;
    // No visibility check is needed here: a single run has opened a single results window.
    for (ResultsWindow* open : fixture.window->findChildren<ResultsWindow*>())
        shown = open;
    ASSERT_TRUE(shown);
    const auto& pages = test::Find<QTabWidget>(*shown, "resultsPages");
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_EQ(pages.tabText(1), QStringLiteral("行のないファイル (2)"));
    EXPECT_TRUE(pages.isTabEnabled(1));
    const QAbstractItemModel& list = *test::Find<QTableView>(*shown, "filesWithoutLines").model();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("パス"));
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("理由"));
    EXPECT_EQ(list.index(0, 0).data().toString(), folder.path() + "/photos/b.jpg");
    EXPECT_EQ(list.index(0, 1).data().toString(), QStringLiteral("Exif 情報がありません"));
    EXPECT_EQ(list.index(1, 1).data().toString(), QStringLiteral("壊れています（空のファイル）"));

    // The expected bytes start with the byte-order mark, quote both fields and end each line in CR
    // LF. arg() puts the folder in both places marked %1.
    const QByteArray expected = QStringLiteral("\uFEFF\"パス\",\"理由\"\r\n\"%1/photos/b.jpg\",\"Exif 情報がありません\"\r\n"
                                               "\"%1/photos/c.jpg\",\"壊れています（空のファイル）\"\r\n")
                                    .arg(folder.path())
                                    .toUtf8();
    for (int time = 0; time < 2; ++time) {  // the second time over the first file, after the question
        SCOPED_TRACE(time);
        AnswerSaveDialog(folder.path() + "/list", 0);
        QTest::mouseClick(&test::Find<QPushButton>(*shown, "saveListButton"), Qt::LeftButton);
        EXPECT_EQ(Contents(folder.path() + "/list.CSV"), expected);
    }
    // The question about replacing list.CSV came from the file dialog itself, so the second round
    // adds nothing to the recorded messages.
    EXPECT_EQ(fixture.messages.shown.size(), 1u);  // the run's message only
    EXPECT_TRUE(fixture.window->hasUnsavedResults());    // the results themselves are another file
}

TEST(ResultsWindow, TheTextTakesTheKeysOfATextBoxAndCtrlSSaves)
{
    // Enough lines to need scrolling, with text outside ASCII and a character that takes two
    // UTF-16 units, so that the copy to the clipboard is tested on those as well.
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QString("\"line %1\",\"서울 📷\"").arg(i));
    QWidget owner;
    // Belongs to owner, which deletes it at the end of the test.
    auto* shown = new ResultsWindow(&owner, lines);
    shown->show();
    ASSERT_TRUE(QTest::qWaitFor([shown] { return shown->textComplete(); }));
    auto& text = test::Find<QPlainTextEdit>(*shown, "resultsText");
    const QScrollBar& bar = *text.verticalScrollBar();
    EXPECT_TRUE(text.textCursor().atStart());
    QTest::keyClick(&text, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(text.textCursor().atEnd());
    // The last line in view, and the view near the end: a viewport that holds a part of a
    // line more leaves the bar a step short of its end.
    EXPECT_TRUE(text.viewport()->rect().contains(text.cursorRect()));
    EXPECT_GE(bar.value(), bar.maximum() - 1);
    QTest::keyClick(&text, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(text.textCursor().atStart());
    EXPECT_EQ(bar.value(), 0);
    QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), lines.join("\n") + "\n");

    WithResults fixture;
    bool saveDialogOpened = false;
    // Notes the kind of dialog before rejecting it. Without the reject the dialog would stay open
    // and hold up the test.
    test::WhenModalOpens([&saveDialogOpened](QWidget* modal) {
        saveDialogOpened = qobject_cast<QFileDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    });
    // The key goes to the text box rather than to the window, since that is where the focus is
    // while someone reads the results.
    QTest::keyClick(&test::Find<QPlainTextEdit>(*fixture.shown(), "resultsText"), Qt::Key_S, Qt::ControlModifier);
    // Longer than WhenModalOpens waits, so that a dialog that never opens fails this test alone.
    EXPECT_TRUE(QTest::qWaitFor([&saveDialogOpened] { return saveDialogOpened; }, 10000));
}

TEST(ResultsWindow, ALargeResultIsShownAtOnceAndFilledInWhole)
{
    // So many lines that they cannot all arrive in the first portion; the checks below rely on
    // seeing the window partly filled.
    QStringList lines;
    for (int i = 0; i < 60000; ++i)
        lines.append(QString("\"line %1\",\"撮影地\"").arg(i));
    QWidget owner;
    auto* shown = new ResultsWindow(&owner, lines);
    const auto& text = test::Find<QPlainTextEdit>(*shown, "resultsText");
    EXPECT_FALSE(shown->textComplete());  // the lines follow while the program handles its events
    // Handles events just until the first lines are there. The next check then shows that the
    // window was readable before it was complete.
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.toPlainText().isEmpty(); }));
    EXPECT_FALSE(shown->textComplete());
    EXPECT_TRUE(text.toPlainText().startsWith("\"line 0\",\"撮影地\"\n\"line 1\""));
    EXPECT_TRUE(QTest::qWaitFor([shown] { return shown->textComplete(); }, 60000));
    EXPECT_EQ(text.toPlainText(), lines.join("\n") + "\n");
    lines.append("\"later\"");  // the window keeps its own copy
    EXPECT_FALSE(text.toPlainText().contains("later"));
}

TEST(ResultsWindow, TheCloseButtonStaysNearTheMiddleOfTheWindowAndAResizeBusiesOnlyIt)
{
    WithResults fixture;
    ResultsWindow& shown = *fixture.shown();
    shown.resize(DesignPixels(800), DesignPixels(600));
    // Checked before any event is handled, while the resize is still waiting to be painted. The
    // wait cursor belongs to this window alone: there is no application-wide override, and the
    // main window keeps its arrow.
    EXPECT_EQ(shown.cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(fixture.window->cursor().shape(), Qt::ArrowCursor);
    // Lets pending events run, so that the positions are read after the layout has followed the
    // resize.
    QTest::qWait(0);
    const auto& button = test::Find<QPushButton>(shown, "closeButton");
    EXPECT_EQ(button.x(), shown.frameGeometry().width() / 2 - DesignPixels(46));
    EXPECT_EQ(shown.height() - button.y(), DesignPixels(30));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. Were a design pixel one
    // screen pixel, a height of 600 would put the button's top at 570 and the end of the pages at
    // 563, 7 pixels above it.
    EXPECT_EQ(test::Find<QTabWidget>(shown, "resultsPages").geometry().bottom() + 1, shown.height() - DesignPixels(37));
    // Paints at once instead of through the event loop; after painting, the arrow must be back.
    shown.repaint();
    EXPECT_EQ(shown.cursor().shape(), Qt::ArrowCursor);
}

TEST(ResultsWindow, ClosingDestroysItAndShowOpensANewOneWithTheSameText)
{
    WithResults fixture;
    // A QPointer turns null when its object is deleted, which tells a destroyed window from one
    // that is merely hidden.
    QPointer<ResultsWindow> first = fixture.shown();
    const QString text = fixture.shownText();
    QTest::mouseClick(&test::Find<QPushButton>(*first, "closeButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));

    QTest::mouseClick(&fixture.find<QPushButton>("showButton"), Qt::LeftButton);
    ASSERT_TRUE(fixture.shown());
    EXPECT_EQ(fixture.shownText(), text);
}

TEST(ResultsWindow, ASecondRequestReplacesTheOpenWindow)
{
    WithResults fixture;
    QPointer<ResultsWindow> first = fixture.shown();
    // The first window is still open at this click, unlike in the test above.
    QTest::mouseClick(&fixture.find<QPushButton>("showButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));
    ASSERT_TRUE(fixture.shown());
    // Counts hidden windows too, so an old window that was hidden and kept would make this 2.
    EXPECT_EQ(fixture.window->findChildren<ResultsWindow*>().size(), 1);
}

TEST(ResultsWindow, TakesTheFocusBackFromTheMainWindow)
{
    WithResults fixture;
    ResultsWindow* shown = fixture.shown();
    // Waits until the results window is active, so that what follows tests the focus coming back
    // and not its first arrival.
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    fixture.window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }));
}

TEST(Saving, EachFileTypeAddsItsExtensionAndWritesTheResultsFile)
{
    WithResults fixture;
    const struct {
        // Index into the dialog's file types: 0 and 1 write Shift_JIS as TXT and CSV, 2 writes
        // Shift_JIS and adds no extension, 3 and 4 write UTF-8 as TXT and CSV.
        int type;
        // A name typed with an extension keeps it: "named.txt" saved as type 1 stays "named.txt"
        // and does not become "named.txt.CSV".
        const char* typed;
        const char* written;
        ResultsEncoding encoding;
    } cases[] = {
        {0, "result", "result.TXT", ResultsEncoding::ShiftJis},   {1, "result", "result.CSV", ResultsEncoding::ShiftJis},
        {2, "result", "result", ResultsEncoding::ShiftJis},       {1, "named.txt", "named.txt", ResultsEncoding::ShiftJis},
        {3, "utf8", "utf8.TXT", ResultsEncoding::Utf8},           {4, "utf8", "utf8.CSV", ResultsEncoding::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        AnswerSaveDialog(fixture.folder.path() + "/" + c.typed, c.type);
        fixture.save();
        EXPECT_EQ(Contents(fixture.folder.path() + "/" + c.written), ResultsFileBytes(fixture.window->resultLines(), c.encoding));
        EXPECT_FALSE(fixture.window->hasUnsavedResults());
    }
    EXPECT_TRUE(Contents(fixture.folder.path() + "/utf8.CSV").startsWith("\xEF\xBB\xBF\"標題"));
    // Code page 932, CR LF after every line, no byte-order mark.
    const QByteArray bytes = Contents(fixture.folder.path() + "/result.TXT");
    EXPECT_TRUE(bytes.startsWith("\"\x95\x57\x91\xE8"));  // "標題
    // One break for each of the three lines. Together with the check that the file ends in CR LF,
    // this shows that the last line has its break too.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_TRUE(bytes.contains("\xFB\xFC\x8B\xB4 \x5C.jpg"));  // 髙橋 ¥ as Windows writes them
}

TEST(Saving, TheDialogOffersTheLastTypeInTheLastFolderOrElseInThePhotographsFolder)
{
    WithResults fixture;
    QString offered;
    QString folder;
    // Opens the save dialog, notes what it offers and rejects it, so looking writes no file.
    // Capturing local variables by reference works because save() returns after the dialog has
    // closed.
    const auto look = [&] {
        test::WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            offered = dialog->selectedNameFilter() + " " + dialog->defaultSuffix();
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        fixture.save();
    };
    // Nothing has been saved yet, so the dialog starts in the folder of the photographs.
    look();
    EXPECT_EQ(folder, fixture.folder.path() + "/photos");

    const QString elsewhere = fixture.folder.makeFolder("saved");
    AnswerSaveDialog(elsewhere + "/first", 1);
    fixture.save();
    look();
    EXPECT_TRUE(offered.startsWith("コンマ区切値(.CSV)")) << offered.toStdString();
    // offered is the file type, a space and the default suffix; its end therefore tests the
    // suffix, and its start the type.
    EXPECT_TRUE(offered.endsWith(" CSV")) << offered.toStdString();
    EXPECT_EQ(folder, elsewhere);
}

// The save dialog asks before it replaces a file: いいえ leaves the file and the dialog open,
// はい replaces it. A cancelled dialog writes nothing.
TEST(Saving, AnExistingFileIsReplacedOnlyOnceTheUserSaysSo)
{
    WithResults fixture;
    const QString path = fixture.folder.path() + "/old.CSV";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than the results file, so a partial write would show ...........");
    old.write(QByteArray(2000, '.'));
    old.close();

    // First the plain cancel: the results stay unsaved and the old file is untouched.
    CancelSaveDialog();
    fixture.save();
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
    EXPECT_TRUE(Contents(path).startsWith("old contents"));

    QString question;
    bool stillOpen = false;
    test::WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->selectNameFilter(dialog->nameFilters()[1]);
        // A full path with its extension, so the name meets the existing file without relying on a
        // default suffix.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // Has to be arranged before accept(), which does not return until the question about
        // replacing the file is answered.
        test::WhenMessageBoxOpens(QMessageBox::No, &question);
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        // After いいえ accept() returns with the dialog still open. The reject that follows is what
        // lets fixture.save() return.
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    fixture.save();
    EXPECT_TRUE(question.contains("old.CSV")) << question.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
    EXPECT_TRUE(Contents(path).startsWith("old contents"));

    AnswerSaveDialog(path, 1);
    fixture.save();
    EXPECT_EQ(Contents(path), ResultsFileBytes(fixture.window->resultLines()));
    EXPECT_FALSE(fixture.window->hasUnsavedResults());
    // Both questions about replacing the file were the dialog's own, so the program itself has
    // shown no message.
    EXPECT_TRUE(fixture.messages.shown.empty());
}

// Before it writes Shift_JIS, the save says what code page 932 cannot hold, and the user
// chooses: UTF-8 instead (はい), Shift_JIS with "?" (いいえ), or nothing (キャンセル).
TEST(Saving, CharactersShiftJisCannotHoldAreAskedAboutFirst)
{
    TempFolder folder;
    // Tag 0x010E is the image description. This first text fits code page 932 whole; the next two
    // do not.
    folder.write("photos/a.jpg", test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x010E, "夏の写真").build()));
    folder.write("photos/b.jpg", test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x010E, "한국 café").build()));
    folder.write("photos/c.jpg", test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x010E, "Ünïcode").build()));
    MainWindowFixture fixture(folder.path() + "/photos");
    fixture.run();
    const QStringList& lines = fixture.window->resultLines();
    ASSERT_EQ(lines.size(), 4);
    const struct {
        MessageBoxes::Answer answer;
        const char* name;
        // The encoding expected in the file, or nothing when no file may be written.
        std::optional<ResultsEncoding> written;
    } cases[] = {
        {MessageBoxes::Answer::Yes, "yes", ResultsEncoding::Utf8},
        {MessageBoxes::Answer::No, "no", ResultsEncoding::ShiftJis},
        {MessageBoxes::Answer::Cancel, "cancel", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.messages.shown.clear();
        // One reply, for the one question a Shift_JIS save of these lines asks.
        fixture.messages.answers = {c.answer};
        const QString path = folder.path() + "/" + c.name + ".CSV";
        AnswerSaveDialog(folder.path() + "/" + c.name, 1);
        fixture.save();
        ASSERT_EQ(fixture.messages.shown.size(), 1u);
        const QString question = fixture.messages.shown[0].text;
        EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Question);
        EXPECT_TRUE(question.startsWith("Shift_JIS で保存すると、2 行の 5 文字が \"?\" になります。\r\n最初は 3 行目です：\r\n" +
                                        lines[2]))
            << question.toStdString();
        if (c.written) {
            EXPECT_EQ(Contents(path), ResultsFileBytes(lines, *c.written));
            EXPECT_FALSE(fixture.window->hasUnsavedResults());
        } else {
            EXPECT_FALSE(QFile::exists(path));
        }
    }
    // In the file saved after いいえ the three lost characters of "한국 café" have each become one
    // question mark.
    EXPECT_TRUE(Contents(folder.path() + "/no.CSV").contains("\"?? caf?\""));

    // UTF-8 asks nothing.
    fixture.messages.shown.clear();
    AnswerSaveDialog(folder.path() + "/direct", 4);
    fixture.save();
    EXPECT_TRUE(fixture.messages.shown.empty());
    EXPECT_EQ(Contents(folder.path() + "/direct.CSV"), ResultsFileBytes(lines, ResultsEncoding::Utf8));

    // At closing, a save cancelled at the question keeps the program open with its results.
    fixture.run();
    // In the order they are asked: はい to saving at closing, then キャンセル to the question about
    // Shift_JIS, which comes after the save dialog.
    fixture.messages.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Cancel};
    AnswerSaveDialog(folder.path() + "/closing", 0);
    fixture.window->close();
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_FALSE(QFile::exists(folder.path() + "/closing.TXT"));
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
}

// The type remembered is the one written: after はい the UTF-8 type beside the one chosen, so
// the next save asks nothing.
TEST(Saving, AfterYesTheUtf8TypeIsRememberedAndTheNextSaveAsksNothing)
{
    TempFolder folder;
    folder.write("photos/a.jpg", test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x010E, "서울 📷").build()));
    const SettingsStore store(folder.path() + "/velto.conf");
    MainWindowServices services;
    // The services hold a pointer to the store, so the store is declared before the fixture and
    // outlives the window that uses it.
    services.settings = &store;
    MainWindowFixture fixture(folder.path() + "/photos", services);
    fixture.run();
    const QStringList& lines = fixture.window->resultLines();
    const struct {
        int type;
        const char* typed;
        MessageBoxes::Answer answer;
        const char* written;
        ResultsEncoding encoding;
        // The type index expected in the settings afterwards. いいえ keeps the chosen 1. はい moves to
        // a UTF-8 type: 1 to 4 and 0 to 3, while type 2 goes by the typed name, "any.csv" to 4 and
        // "any" to 3.
        int remembered;
    } cases[] = {
        {1, "no", MessageBoxes::Answer::No, "no.CSV", ResultsEncoding::ShiftJis, 1},
        {1, "csv", MessageBoxes::Answer::Yes, "csv.CSV", ResultsEncoding::Utf8, 4},
        {2, "any.csv", MessageBoxes::Answer::Yes, "any.csv", ResultsEncoding::Utf8, 4},
        {2, "any", MessageBoxes::Answer::Yes, "any", ResultsEncoding::Utf8, 3},
        {0, "txt", MessageBoxes::Answer::Yes, "txt.TXT", ResultsEncoding::Utf8, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        fixture.messages.shown.clear();
        fixture.messages.answers = {c.answer};
        AnswerSaveDialog(folder.path() + "/" + c.typed, c.type);
        fixture.save();
        EXPECT_EQ(fixture.messages.shown.size(), 1u);
        EXPECT_EQ(Contents(folder.path() + "/" + c.written), ResultsFileBytes(lines, c.encoding));
        // Read back through the store, so the type must have been saved by the time save() returns
        // and not just held by the window.
        EXPECT_EQ(store.load().saveType, c.remembered);
    }

    fixture.messages.shown.clear();
    // Leaves the file type as the dialog offers it. The last case remembered 3, so "next" becomes
    // "next.TXT" in UTF-8 and no question comes.
    test::WhenModalOpens([&folder](QWidget* modal) {
        modal->findChild<QLineEdit*>("fileNameEdit")->setText(folder.path() + "/next");
        qobject_cast<QDialog*>(modal)->accept();
    });
    fixture.save();
    EXPECT_TRUE(fixture.messages.shown.empty());
    EXPECT_EQ(Contents(folder.path() + "/next.TXT"), ResultsFileBytes(lines, ResultsEncoding::Utf8));
}

TEST(Saving, AFileThatCannotBeWrittenKeepsTheOldOneAndTheResultsUnsaved)
{
    WithResults fixture;
    const QString locked = fixture.folder.makeFolder("locked");
    const QString path = locked + "/result.TXT";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Takes away write permission on the folder, not on the file: the old file can still be read,
    // but no new file can be created beside it.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    {
        // Root is not bound by permission bits, so the test goes on only where they can be made to
        // count, and is skipped elsewhere. The inner block ends this state before the folder's
        // permissions are put back.
        test::EnforcedPermissions enforced;
        if (!enforced.enforced())
            GTEST_SKIP() << "this machine does not let the test lower root's file capabilities";
        AnswerSaveDialog(path, 0);
        fixture.save();
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    EXPECT_EQ(Contents(path), QByteArray("old"));
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Error);
    // Compares the start alone, because the system's own error text may follow it.
    EXPECT_TRUE(fixture.messages.shown[0].text.startsWith("ファイル \"" + path + "\" を作成できません。"))
        << fixture.messages.shown[0].text.toStdString();
}

// A save that cannot be completed is an error: the file it would have replaced stays as it
// was, nothing is left beside it, and the results stay unsaved.
TEST(Saving, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    const QByteArray old = "old results\r\n";
    struct Case {
        const char* what;
        std::function<QString(const QString& folder)> target;  // the name to type
        // Builds the expected message from the target path, which is not known until the case has
        // its own folder.
        std::function<QString(const QString& target)> error;
        std::function<void(const QString& folder)> meanwhile;
        // RLIM_INFINITY stands for no limit. The 16 of the first case is less than the results
        // need, so writing fails after the file has been opened.
        rlim_t sizeLimit;
    };
    const QString writeError = QStringLiteral("ストリームへの書き込みエラー");
    const auto cannotCreate = [](int error) {
        return [error](const QString& target) {
            return QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(target, SystemErrorText(error));
        };
    };
    const Case cases[] = {
        {"a file-size limit", [](const QString& folder) { return folder + "/old.TXT"; },
         [writeError](const QString&) { return writeError; }, {}, 16},
        {"a folder removed after choosing", [](const QString& folder) { return folder + "/sub/new.TXT"; },
         cannotCreate(ENOENT), [](const QString& folder) { QDir(folder + "/sub").removeRecursively(); }, RLIM_INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so the message count and the unsaved state do not carry
        // over from the case before.
        WithResults fixture;
        const QString folder = fixture.folder.makeFolder("saved");
        fixture.folder.makeFolder("saved/sub");
        const QString oldPath = fixture.folder.write("saved/old.TXT", test::Bytes(old.begin(), old.end()));
        const QString target = c.target(folder);
        AnswerSaveDialog(target, 0, [&] {
            if (c.meanwhile)
                c.meanwhile(folder);
        });
        {
            std::optional<test::FileSizeLimit> limit;
            // Set just around the save and lifted at the end of the block, so that the limit
            // affects no other writing.
            if (c.sizeLimit != RLIM_INFINITY)
                limit.emplace(c.sizeLimit);
            fixture.save();
        }
        EXPECT_EQ(Contents(oldPath), old);
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // show. Folders are not, so "sub" does not matter.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.TXT"});
        EXPECT_TRUE(fixture.window->hasUnsavedResults());
        ASSERT_EQ(fixture.messages.shown.size(), 1u);
        EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Error);
        EXPECT_EQ(fixture.messages.shown[0].text, c.error(target));

        // Unsaved, so leaving still asks first.
        fixture.messages.answers = {MessageBoxes::Answer::No};
        fixture.window->close();
        // The error is message 0 and the question message 1. value() gives an empty string if no
        // question came, so the comparison fails without reading past the end.
        EXPECT_EQ(fixture.messages.texts().value(1), kQuestion);
    }
}

TEST(Closing, AsksOnlyWhileResultsAreUnsaved)
{
    TempFolder folder;
    // No run has taken place, so there are no results to ask about.
    MainWindowFixture fresh(folder.path());
    fresh.window->close();
    EXPECT_FALSE(fresh.window->isVisible());
    EXPECT_TRUE(fresh.messages.shown.empty());

    WithResults saved;
    AnswerSaveDialog(saved.folder.path() + "/r", 0);
    saved.save();
    saved.window->close();
    EXPECT_FALSE(saved.window->isVisible());
    EXPECT_TRUE(saved.messages.shown.empty());
}

TEST(Closing, CancelKeepsEverythingAndTheNextCloseAsksAgain)
{
    WithResults fixture;
    // One reply for each attempt to leave: the exit button, then the window's own close.
    fixture.messages.answers = {MessageBoxes::Answer::Cancel, MessageBoxes::Answer::Cancel};
    const QStringList results = fixture.window->resultLines();
    QTest::mouseClick(&fixture.find<QPushButton>("exitButton"), Qt::LeftButton);
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
    EXPECT_EQ(fixture.window->resultLines(), results);
    fixture.window->close();
    EXPECT_EQ(fixture.messages.texts(), (QStringList{kQuestion, kQuestion}));
    EXPECT_TRUE(fixture.window->isVisible());
}

TEST(Closing, NoClosesWithoutSaving)
{
    WithResults fixture;
    fixture.messages.answers = {MessageBoxes::Answer::No};
    fixture.window->close();
    EXPECT_FALSE(fixture.window->isVisible());
    EXPECT_TRUE(fixture.window->resultLines().isEmpty());  // freed as the window closes
}

// はい and a save closes; はい and then キャンセル in the save dialog keeps the program open
// with its results: the user only changed their mind about where to save.
TEST(Closing, YesSavesThenCloses_AndACancelledSaveDialogKeepsTheProgramOpen)
{
    WithResults saving;
    // Copied before the close, because the window frees its lines as it closes.
    const QStringList results = saving.window->resultLines();
    saving.messages.answers = {MessageBoxes::Answer::Yes};
    AnswerSaveDialog(saving.folder.path() + "/kept", 1);
    // close() returns after the question, the save dialog and the writing are done, so the file
    // can be read straight away.
    saving.window->close();
    EXPECT_FALSE(saving.window->isVisible());
    EXPECT_EQ(Contents(saving.folder.path() + "/kept.CSV"), ResultsFileBytes(results));

    // A second run of its own: its lines hold its own files' time stamps.
    WithResults cancelling;
    const QStringList cancellingResults = cancelling.window->resultLines();
    // はい belongs to the first close, whose save dialog is then cancelled; いいえ belongs to the
    // second, which ends the test with the window closed.
    cancelling.messages.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No};
    CancelSaveDialog();
    cancelling.window->close();
    EXPECT_TRUE(cancelling.window->isVisible());
    EXPECT_TRUE(cancelling.window->hasUnsavedResults());
    EXPECT_EQ(cancelling.window->resultLines(), cancellingResults);
    // The photographs lie in a subfolder, so the folder itself holds no files unless the cancelled
    // save wrote one.
    EXPECT_EQ(QDir(cancelling.folder.path()).entryList(QDir::Files), QStringList());

    cancelling.window->close();
    EXPECT_EQ(cancelling.messages.texts(), (QStringList{kQuestion, kQuestion}));
    EXPECT_FALSE(cancelling.window->isVisible());
}

TEST(Closing, ASaveThatFailsAtClosingKeepsTheProgramOpenAndTheNextCloseAsksAgain)
{
    WithResults fixture;
    // The target exists already, so AnswerSaveDialog also says はい to replacing it, and the failure
    // comes in the writing that follows.
    const QString path = fixture.folder.write("old.CSV", {'o', 'l', 'd'});
    const QStringList results = fixture.window->resultLines();
    fixture.messages.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No};
    AnswerSaveDialog(path, 1);
    {
        test::FileSizeLimit limit(16);
        fixture.window->close();
    }
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
    EXPECT_EQ(fixture.window->resultLines(), results);
    EXPECT_EQ(Contents(path), "old");
    // The error takes no reply from the queue, so the いいえ arranged above is still there for the
    // next close.
    EXPECT_EQ(fixture.messages.texts(), (QStringList{kQuestion, QStringLiteral("ストリームへの書き込みエラー")}));

    fixture.window->close();
    EXPECT_EQ(fixture.messages.texts().value(2), kQuestion);
    EXPECT_FALSE(fixture.window->isVisible());
}

TEST(Closing, AFailedSaveKeepsTheProgramOpen)
{
    WithResults fixture;
    fixture.messages.answers = {MessageBoxes::Answer::Yes};
    const QStringList results = fixture.window->resultLines();
    // The folder does not exist, so the file cannot be created at all, unlike in the test above,
    // where the writing breaks off.
    AnswerSaveDialog(fixture.folder.path() + "/no such folder/r", 0);
    fixture.window->close();
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_EQ(fixture.window->resultLines(), results);
    ASSERT_EQ(fixture.messages.shown.size(), 2u);
    EXPECT_EQ(fixture.messages.shown[1].kind, RecordedMessages::Kind::Error);
    EXPECT_TRUE(fixture.messages.shown[1].text.contains("を作成できません。"));
}


// A save dialog larger than its screen (a file dialog at a high dpi on a small screen) is made
// to fit it, so that its buttons stay on the screen; one that fits keeps its size.
TEST(SaveDialogs, AreNoLargerThanTheScreen)
{
    QWidget owner;
    owner.show();
    const QSize room = owner.screen()->availableGeometry().size();
    for (QFileDialog* dialog : {MakeSaveDialog(&owner), MakeListSaveDialog(&owner)}) {
        // Too large in both directions, by different amounts, so width and height are each tested
        // for being cut down.
        dialog->resize(room.width() * 2, room.height() + 100);
        FitSaveDialogToScreen(*dialog);
        EXPECT_LE(dialog->width(), room.width());
        EXPECT_LE(dialog->height(), room.height());
        // Half the room fits, and the size must come back exactly: the function may shrink a
        // dialog but not stretch it to the screen.
        dialog->resize(room / 2);
        FitSaveDialogToScreen(*dialog);
        EXPECT_EQ(dialog->size(), room / 2);
    }
}

}  // namespace
}  // namespace velto
