// "Ｏ  Ｋ" as the user presses it: the checks, the collection, the run and its messages.

#include "extract/results_file.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/dual_list_dialog.h"
#include "ui/results_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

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

void PressOk(TfrmVelto& window)
{
    QTest::mouseClick(window.btOK, Qt::LeftButton);
}

void ChooseNoColumns(TfrmVelto& window)
{
    window.DualListDlg->open();
    QTest::mouseClick(window.DualListDlg->ExAllBtn, Qt::LeftButton);
    QTest::mouseClick(window.DualListDlg->OKBtn, Qt::LeftButton);
}

const QString kNotAFolder =
    QStringLiteral("フォルダ（ディレクトリ）の指定が不適切です！\r\nより下位のフォルダを指定してみて下さい。");

TEST(RunButton, TheFolderIsCheckedBeforeTheColumns)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("X"));
    MainWindowFixture gone(folder.path() + "/gone");
    ChooseNoColumns(*gone.window);
    PressOk(*gone.window);
    EXPECT_EQ(gone.messages.texts(), QStringList{kNotAFolder});

    MainWindowFixture noColumns(folder.path());
    ChooseNoColumns(*noColumns.window);
    PressOk(*noColumns.window);
    EXPECT_EQ(noColumns.messages.texts(), QStringList{"出力（抽出）項目が設定されていません！"});
    EXPECT_TRUE(noColumns.window->targets.FileNameList.isEmpty());
    EXPECT_FALSE(noColumns.window->frmRlt);
}

TEST(RunButton, NoSelectedNodeIsNoFolder)
{
    TempFolder folder;
    MainWindowFixture fixture(folder.path());
    fixture.window->tvFoldr->setCurrentIndex({});
    PressOk(*fixture.window);
    EXPECT_EQ(fixture.messages.texts(), QStringList{kNotAFolder});
}

TEST(RunButton, ReportsRecordsOpensTheResultsAndMarksThemUnsaved)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", kNoExif);
    folder.write("c.jpg", PhotoWithModel("C"));
    MainWindowFixture fixture(folder.path());
    TfrmVelto& window = *fixture.window;

    PressOk(window);

    EXPECT_EQ(fixture.messages.texts(), QStringList{"2件のデータを抽出しました。"});
    EXPECT_EQ(window.ResultLines.size(), 3);  // the header line and two records
    EXPECT_EQ(window.pbKen->value(), 0);
    EXPECT_TRUE(window.UnsavedResults);
    ASSERT_TRUE(window.frmRlt);
    EXPECT_TRUE(window.frmRlt->isVisible());
    EXPECT_TRUE(window.btShow->isEnabled());
    EXPECT_TRUE(window.btSave->isEnabled());
    EXPECT_EQ(window.frmRlt->Memo1->toPlainText(), window.ResultLines.join("\n") + "\n");
}

TEST(RunButton, ARunWithoutRecordsKeepsThePreviousResults)
{
    TempFolder folder;
    folder.write("with/a.jpg", PhotoWithModel("A"));
    folder.write("without/b.jpg", kNoExif);
    folder.makeFolder("none");

    MainWindowFixture fixture(folder.path() + "/with");
    PressOk(*fixture.window);
    const QStringList results = fixture.window->ResultLines;
    ASSERT_EQ(results.size(), 2);
    fixture.window->UnsavedResults = false;  // as after a save
    fixture.window->frmRlt->close();

    for (const char* sub : {"without", "none"}) {
        MainWindowFixture other(folder.path() + "/" + sub);
        other.window->ResultLines = results;
        PressOk(*other.window);
        EXPECT_EQ(other.window->ResultLines, results);
        EXPECT_FALSE(other.window->UnsavedResults);
        EXPECT_FALSE(other.window->frmRlt);
        EXPECT_FALSE(other.window->btShow->isEnabled());
        const QString expected = QString(sub) == "none" ? "対象とする画像がありません。" : "抽出可能な画像がありません。";
        EXPECT_EQ(other.messages.texts(), QStringList{expected});
    }
}

TEST(RunButton, SubfoldersFollowTheChosenFolderAndSkippedOnesAreNoted)
{
    TempFolder folder;
    folder.write("a/1.jpg", PhotoWithModel("1"));
    folder.write("a/B/readme.txt", kNoExif);
    folder.write("a/C/2.jpg", PhotoWithModel("2"));
    folder.write("a/C/3.jpg", PhotoWithModel("3"));
    ASSERT_EQ(::symlink("/nowhere", QFile::encodeName(folder.path() + "/a/D").constData()), 0);
    const QString top = folder.path() + "/a";

    MainWindowFixture fixture(top);
    fixture.window->chbUnDr->setChecked(true);
    PressOk(*fixture.window);

    EXPECT_EQ(fixture.window->targets.FolderList, (QStringList{top, top + "/C"}));
    EXPECT_EQ(fixture.window->targets.FileFolderIndex, (QStringList{"0", "1", "1"}));
    EXPECT_EQ(fixture.messages.texts(),
              QStringList{"3件のデータを抽出しました。\r\nなお以下のフォルダは特殊なフォルダのためスキップしました。\r\n" + top +
                          "/D(3)"});
}

// The lines in the window are the lines velto-batch writes for the same folder.
TEST(RunButton, GivesTheSameLinesAsTheBatchProgram)
{
    MainWindowFixture fixture(VELTO_SAMPLES_DIR);
    PressOk(*fixture.window);
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_TRUE(fixture.messages.shown[0].text.endsWith("件のデータを抽出しました。"));

    QProcess batch;
    batch.start(QStringLiteral(VELTO_BATCH_PATH), {VELTO_SAMPLES_DIR});
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 0);
    EXPECT_EQ(ResultsFileBytes(fixture.window->ResultLines), batch.readAllStandardOutput());
    EXPECT_EQ(fixture.window->ResultLines.size() - 1, fixture.messages.shown[0].text.split("件")[0].toInt());
}

// Between two files the window handles its events; what arrives then must not change what the
// run reads, and a close waits for the run's end.
TEST(RunButton, ClicksDuringARunAreRefusedAndACloseWaitsForItsEnd)
{
    TempFolder folder;
    for (int i = 0; i < 30; ++i)
        folder.write(QString("p%1.jpg").arg(i, 2, 10, QChar('0')), PhotoWithModel("M"));
    MainWindowFixture fixture(folder.path());
    TfrmVelto& window = *fixture.window;

    bool sawRun = false;
    bool buttonsDisabled = false;
    QTimer::singleShot(0, &window, [&] {
        sawRun = window.runInProgress();
        buttonsDisabled = !window.btSelDl->isEnabled();
        window.btSelDlClick();
        window.btShowClick();
        window.btSaveClick();
        window.close();
    });
    fixture.messages.answers = {MessageBoxes::Answer::Cancel};
    PressOk(window);

    EXPECT_TRUE(sawRun);
    EXPECT_TRUE(buttonsDisabled);
    EXPECT_TRUE(window.btSelDl->isEnabled());
    // One run and its message; then the close, which asks about the unsaved results.
    EXPECT_EQ(fixture.messages.texts(),
              (QStringList{"30件のデータを抽出しました。", "抽出データが保存されていません。\r\n保存しますか？"}));
    EXPECT_TRUE(window.isVisible());  // キャンセル keeps the window
    EXPECT_FALSE(window.DualListDlg->isVisible());
}

// During a run the button reads "中  止": a click on it, or Esc, ends the run after the file it
// is at, keeping the lines so far, which are then shown like any run's results.
TEST(RunButton, TheButtonOrEscStopsARunAndKeepsTheLinesSoFar)
{
    TempFolder folder;
    for (int i = 0; i < 40; ++i)
        folder.write(QString("p%1.jpg").arg(i, 2, 10, QChar('0')), PhotoWithModel("M"));
    const std::vector<std::pair<const char*, std::function<void(TfrmVelto&)>>> ways{
        {"button", [](TfrmVelto& w) { QTest::mouseClick(w.btOK, Qt::LeftButton); }},
        {"Esc", [](TfrmVelto& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const auto& [how, stop] : ways) {
        SCOPED_TRACE(how);
        MainWindowFixture fixture(folder.path());
        TfrmVelto& window = *fixture.window;
        QString captionDuringRun;
        // The window's event pump presses the button once the run has given three records.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &window, [&] {
            if (window.runInProgress() && window.ResultLines.size() == 4 && captionDuringRun.isEmpty()) {
                captionDuringRun = window.btOK->text();
                stop(window);
            }
        });
        watch.start(0);
        PressOk(window);

        EXPECT_EQ(captionDuringRun, QString("中  止"));
        EXPECT_EQ(window.btOK->text(), QString("Ｏ  Ｋ"));
        const int records = static_cast<int>(window.ResultLines.size()) - 1;
        EXPECT_GE(records, 3);
        EXPECT_LT(records, 40);
        EXPECT_EQ(fixture.messages.texts(), QStringList{"中止しました。\r\n" + QString::number(records) + "件のデータを抽出しました。"});
        EXPECT_TRUE(window.frmRlt);
        EXPECT_TRUE(window.UnsavedResults);

        // The next run goes through to the end.
        fixture.messages.shown.clear();
        watch.stop();
        window.frmRlt->close();
        PressOk(window);
        EXPECT_EQ(fixture.messages.texts(), QStringList{"40件のデータを抽出しました。"});
    }
}

TEST(RunButton, AFileThatCannotBeOpenedEndsTheRunWithTheErrorReport)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    folder.write("b.jpg", PhotoWithModel("B"));
    MainWindowFixture fixture(folder.path());
    ::unlink(QFile::encodeName(folder.path() + "/b.jpg").constData());

    PressOk(*fixture.window);

    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Error);
    EXPECT_TRUE(fixture.messages.shown[0].text.startsWith("ファイル " + folder.path() + "/b.jpg は開けません。"));
    EXPECT_EQ(fixture.window->ResultLines.size(), 2);  // the lines before it stay
    EXPECT_FALSE(fixture.window->UnsavedResults);
    EXPECT_FALSE(fixture.window->frmRlt);
    EXPECT_EQ(fixture.window->pbKen->value(), 0);
    EXPECT_FALSE(fixture.window->runInProgress());
}

}  // namespace
}  // namespace velto
