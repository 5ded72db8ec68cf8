// The results window, saving the results, and the question when the main window closes.

#include "extract/results_file.h"
#include "platform/system_error_text.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/failing_file_systems.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/design_metrics.h"
#include "ui/results_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::RecordedMessages;
using test::TempFolder;

const QStringList kResults{"\"撮影日時\",\"ファイル名\"", "\"2008:05:30 15:56:01\",\"a.jpg\"",
                           "\"2008:10:22 16:28:39\",\"髙橋 ¥.jpg\""};
const QString kQuestion = QStringLiteral("抽出データが保存されていません。\r\n保存しますか？");

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct OwnFolder {
    TempFolder folder;
};

// A main window that holds results as after a run: shown once, not saved.
struct WithResults : OwnFolder, MainWindowFixture {
    WithResults() : MainWindowFixture(folder.path())
    {
        window->ResultLines = kResults;
        window->btShowClick();
        window->UnsavedResults = true;
    }
};

// Answers the save dialog as a user does: picks the file type, types the name, presses Save.
// meanwhile runs between choosing the name and the save, as another program might.
void AnswerSaveDialog(const QString& typedName, int fileType, std::function<void()> meanwhile = {})
{
    test::WhenModalOpens([typedName, fileType, meanwhile](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->selectNameFilter(dialog->nameFilters()[fileType]);
        emit dialog->filterSelected(dialog->nameFilters()[fileType]);
        QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        name->setText(typedName);
        if (meanwhile)
            meanwhile();
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
}

void CancelSaveDialog()
{
    test::WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
}

TEST(ResultsWindow, ShowsEveryLineFollowedByALineBreakAndKeepsItsOwnCopy)
{
    WithResults fixture;
    TfrmRlt* shown = fixture.window->frmRlt;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), QString("抽出結果"));
    EXPECT_TRUE(shown->Memo1->isReadOnly());
    EXPECT_EQ(shown->Memo1->toPlainText(), kResults.join("\n") + "\n");
    EXPECT_EQ(shown->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    fixture.window->ResultLines.append("\"later\"");
    EXPECT_EQ(shown->Memo1->toPlainText(), kResults.join("\n") + "\n");
}

TEST(ResultsWindow, ALargeResultIsShownAtOnceAndFilledInWhole)
{
    QStringList lines;
    for (int i = 0; i < 60000; ++i)
        lines.append(QString("\"line %1\",\"撮影地\"").arg(i));
    QWidget owner;
    auto* shown = new TfrmRlt(&owner, lines);
    EXPECT_FALSE(shown->textComplete());  // the rest follows while the program handles its events
    EXPECT_TRUE(shown->Memo1->toPlainText().startsWith("\"line 0\",\"撮影地\"\n\"line 1\""));
    EXPECT_TRUE(QTest::qWaitFor([shown] { return shown->textComplete(); }, 60000));
    EXPECT_EQ(shown->Memo1->toPlainText(), lines.join("\n") + "\n");
}

TEST(ResultsWindow, TheCloseButtonStaysNearTheMiddleOfTheWindow)
{
    EXPECT_EQ(TfrmRlt::EndButtonLeft(700, 46), 304);
    EXPECT_EQ(TfrmRlt::EndButtonLeft(701, 46), 304);

    WithResults fixture;
    TfrmRlt& shown = *fixture.window->frmRlt;
    shown.resize(DesignPixels(800), DesignPixels(600));
    QTest::qWait(0);
    EXPECT_EQ(shown.btEnd->x(), shown.frameGeometry().width() / 2 - DesignPixels(46));
    EXPECT_EQ(shown.height() - shown.btEnd->y(), DesignPixels(30));
    EXPECT_EQ(shown.Memo1->geometry().bottom() + 1, shown.height() - DesignPixels(37));
}

TEST(ResultsWindow, ClosingDestroysItAndShowOpensANewOneWithTheSameText)
{
    WithResults fixture;
    QPointer<TfrmRlt> first = fixture.window->frmRlt;
    QTest::mouseClick(first->btEnd, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));

    QTest::mouseClick(fixture.window->btShow, Qt::LeftButton);
    ASSERT_TRUE(fixture.window->frmRlt);
    EXPECT_EQ(fixture.window->frmRlt->Memo1->toPlainText(), kResults.join("\n") + "\n");
}

TEST(ResultsWindow, ASecondRequestReplacesTheOpenWindowWithTheLatestResults)
{
    WithResults fixture;
    QPointer<TfrmRlt> first = fixture.window->frmRlt;
    fixture.window->ResultLines = QStringList{"\"newer\""};
    fixture.window->btShowClick();
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));
    ASSERT_TRUE(fixture.window->frmRlt);
    EXPECT_EQ(fixture.window->frmRlt->Memo1->toPlainText(), QString("\"newer\"\n"));
    EXPECT_EQ(fixture.window->findChildren<TfrmRlt*>().size(), 1);
}

TEST(ResultsWindow, TakesTheFocusBackFromTheMainWindow)
{
    WithResults fixture;
    TfrmRlt* shown = fixture.window->frmRlt;
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    fixture.window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }));
}

TEST(Saving, EachFileTypeAddsItsExtensionAndWritesTheResultsFile)
{
    WithResults fixture;
    const struct {
        int type;
        const char* typed;
        const char* written;
    } cases[] = {{0, "result", "result.TXT"}, {1, "result", "result.CSV"}, {2, "result", "result"},
                 {1, "named.txt", "named.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const QString path = fixture.folder.path() + "/" + c.typed;
        fixture.window->UnsavedResults = true;
        AnswerSaveDialog(path, c.type);
        fixture.window->btSaveClick();
        EXPECT_EQ(Contents(fixture.folder.path() + "/" + c.written), ResultsFileBytes(kResults));
        EXPECT_FALSE(fixture.window->UnsavedResults);
    }
    // Code page 932, CR LF after every line, no byte-order mark.
    const QByteArray bytes = Contents(fixture.folder.path() + "/result.TXT");
    EXPECT_TRUE(bytes.startsWith("\"\x8E\x42\x89\x65\x93\xFA\x8E\x9E\""));
    EXPECT_TRUE(bytes.endsWith(".jpg\"\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_TRUE(bytes.contains("\xFB\xFC\x8B\xB4 \x5C.jpg"));  // 髙橋 ¥ as Windows writes them
}

TEST(Saving, TheChosenTypeIsOfferedAgainNextTime)
{
    WithResults fixture;
    AnswerSaveDialog(fixture.folder.path() + "/first", 1);
    fixture.window->btSaveClick();
    QString offered;
    test::WhenModalOpens([&offered](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        offered = dialog->selectedNameFilter() + " " + dialog->defaultSuffix();
        dialog->reject();
    });
    fixture.window->btSaveClick();
    EXPECT_TRUE(offered.startsWith("コンマ区切値(.CSV)")) << offered.toStdString();
    EXPECT_TRUE(offered.endsWith(" CSV")) << offered.toStdString();
}

TEST(Saving, AnExistingFileIsReplacedAndACancelledDialogWritesNothing)
{
    WithResults fixture;
    const QString path = fixture.folder.path() + "/old.CSV";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than the results file, so a partial write would show");
    old.close();

    CancelSaveDialog();
    fixture.window->btSaveClick();
    EXPECT_TRUE(fixture.window->UnsavedResults);
    EXPECT_TRUE(Contents(path).startsWith("old contents"));

    AnswerSaveDialog(path, 1);
    fixture.window->btSaveClick();
    EXPECT_EQ(Contents(path), ResultsFileBytes(kResults));
    EXPECT_TRUE(fixture.messages.shown.empty());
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
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    {
        test::EnforcedPermissions enforced;
        if (!enforced.enforced())
            GTEST_SKIP() << "this machine does not let the test lower root's file capabilities";
        AnswerSaveDialog(path, 0);
        QTest::mouseClick(fixture.window->btSave, Qt::LeftButton);
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    EXPECT_EQ(Contents(path), QByteArray("old"));
    EXPECT_TRUE(fixture.window->UnsavedResults);
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Error);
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
        std::function<QString(const QString& target)> error;
        std::function<void(const QString& folder)> meanwhile;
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
            if (c.sizeLimit != RLIM_INFINITY)
                limit.emplace(c.sizeLimit);
            QTest::mouseClick(fixture.window->btSave, Qt::LeftButton);
        }
        EXPECT_EQ(Contents(oldPath), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.TXT"});
        EXPECT_TRUE(fixture.window->UnsavedResults);
        ASSERT_EQ(fixture.messages.shown.size(), 1u);
        EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Error);
        EXPECT_EQ(fixture.messages.shown[0].text, c.error(target));

        // Unsaved, so leaving still asks first.
        fixture.messages.answers = {MessageBoxes::Answer::No};
        fixture.window->close();
        EXPECT_EQ(fixture.messages.texts().value(1), kQuestion);
    }
}

TEST(Closing, AsksOnlyWhileResultsAreUnsaved)
{
    TempFolder folder;
    MainWindowFixture fresh(folder.path());
    fresh.window->close();
    EXPECT_FALSE(fresh.window->isVisible());
    EXPECT_TRUE(fresh.messages.shown.empty());

    WithResults saved;
    AnswerSaveDialog(saved.folder.path() + "/r", 0);
    saved.window->btSaveClick();
    saved.window->close();
    EXPECT_FALSE(saved.window->isVisible());
    EXPECT_TRUE(saved.messages.shown.empty());
}

TEST(Closing, CancelKeepsEverythingAndTheNextCloseAsksAgain)
{
    WithResults fixture;
    fixture.messages.answers = {MessageBoxes::Answer::Cancel, MessageBoxes::Answer::Cancel};
    QTest::mouseClick(fixture.window->btEX, Qt::LeftButton);
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_TRUE(fixture.window->UnsavedResults);
    EXPECT_EQ(fixture.window->ResultLines, kResults);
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
    EXPECT_TRUE(fixture.window->ResultLines.isEmpty());  // freed as the window closes
}

TEST(Closing, YesSavesThenCloses_OrClosesWhenTheDialogIsCancelled)
{
    WithResults saving;
    saving.messages.answers = {MessageBoxes::Answer::Yes};
    AnswerSaveDialog(saving.folder.path() + "/kept", 1);
    saving.window->close();
    EXPECT_FALSE(saving.window->isVisible());
    EXPECT_EQ(Contents(saving.folder.path() + "/kept.CSV"), ResultsFileBytes(kResults));

    WithResults cancelling;
    cancelling.messages.answers = {MessageBoxes::Answer::Yes};
    CancelSaveDialog();
    cancelling.window->close();
    EXPECT_FALSE(cancelling.window->isVisible());
    EXPECT_EQ(QDir(cancelling.folder.path()).entryList(QDir::Files), QStringList());
}

TEST(Closing, ASaveThatFailsAtClosingKeepsTheProgramOpenAndTheNextCloseAsksAgain)
{
    WithResults fixture;
    const QString path = fixture.folder.write("old.CSV", {'o', 'l', 'd'});
    fixture.messages.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No};
    AnswerSaveDialog(path, 1);
    {
        test::FileSizeLimit limit(16);
        fixture.window->close();
    }
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_TRUE(fixture.window->UnsavedResults);
    EXPECT_EQ(fixture.window->ResultLines, kResults);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(fixture.messages.texts(), (QStringList{kQuestion, QStringLiteral("ストリームへの書き込みエラー")}));

    fixture.window->close();
    EXPECT_EQ(fixture.messages.texts().value(2), kQuestion);
    EXPECT_FALSE(fixture.window->isVisible());
}

TEST(Closing, AFailedSaveKeepsTheProgramOpen)
{
    WithResults fixture;
    fixture.messages.answers = {MessageBoxes::Answer::Yes};
    AnswerSaveDialog(fixture.folder.path() + "/no such folder/r", 0);
    fixture.window->close();
    EXPECT_TRUE(fixture.window->isVisible());
    EXPECT_EQ(fixture.window->ResultLines, kResults);
    ASSERT_EQ(fixture.messages.shown.size(), 2u);
    EXPECT_EQ(fixture.messages.shown[1].kind, RecordedMessages::Kind::Error);
    EXPECT_TRUE(fixture.messages.shown[1].text.contains("を作成できません。"));
}

}  // namespace
}  // namespace velto
