// The run behind "Ｏ  Ｋ": it gathers and reads the target files on a thread of its own while
// the window shows how far it has come; its outcome is reported when it ends.

#include "ui/main_window.h"

#include "ui/run_relay.h"

#include "run/extraction_job.h"
#include "platform/locale_formats.h"
#include "platform/system_error_text.h"
#include "platform/user_error.h"
#include "ui/column_dialog.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include <system_error>

namespace velto {

namespace {

const QString kNotAFolder =
    QStringLiteral("フォルダ（ディレクトリ）の指定が不適切です！\r\nより下位のフォルダを指定してみて下さい。");
const QString kNoColumns = QStringLiteral("出力（抽出）項目が設定されていません！");
const QString kNoTargets = QStringLiteral("対象とする画像がありません。");
const QString kNoRecords = QStringLiteral("抽出可能な画像がありません。");
const QString kRecords = QStringLiteral("件のデータを抽出しました。");
const QString kStopped = QStringLiteral("中止しました。");
const QString kRunCaption = QStringLiteral("Ｏ  Ｋ");
const QString kStopCaption = QStringLiteral("中  止");

}  // namespace

MainWindow::~MainWindow()
{
    // The run's thread ends before anything it reports to is gone.
    job_.reset();
}

void MainWindow::onRunClicked()
{
    if (job_) {
        job_->requestStop();  // the run ends after the folder or the file it is at
        return;
    }
    startRun();
}

void MainWindow::startRun()
{
    RunRequest request;
    request.folder = folderTree_->selectedFolder();
    if (listing_)
        request.folderListing = *listing_;
    request.includeSubfolders = includeSubfolders_->isChecked();
    request.options = columnDialog_->options();
    request.locale = LocaleFormats::forUser();

    relay_ = std::make_unique<RunRelay>(*this);
    try {
        job_ = std::make_unique<ExtractionJob>(std::move(request), *relay_);
    } catch (const std::system_error& failure) {
        relay_.reset();
        throw UserError(QStringLiteral("抽出を開始できません。 %1").arg(SystemErrorText(failure.code().value())));
    }
    showRunStarted();
}

// While a run is in progress the buttons whose work would change what the run reads or
// replace its results are shown disabled; the run button stops the run, and so does Esc.
void MainWindow::showRunStarted()
{
    enabledBeforeRun_ = {settingsButton_->isEnabled(), showButton_->isEnabled(), saveButton_->isEnabled()};
    settingsButton_->setEnabled(false);
    showButton_->setEnabled(false);
    saveButton_->setEnabled(false);
    runButton_->setText(kStopCaption);
    stopKey_->setEnabled(true);
    setCursor(Qt::BusyCursor);
}

void MainWindow::showRunEnded()
{
    unsetCursor();
    stopKey_->setEnabled(false);
    runButton_->setText(kRunCaption);
    settingsButton_->setEnabled(enabledBeforeRun_[0]);
    showButton_->setEnabled(enabledBeforeRun_[1]);
    saveButton_->setEnabled(enabledBeforeRun_[2]);
    progressBar_->setTextVisible(false);
    progressBar_->setValue(0);
}

void MainWindow::showFoldersGathered(qsizetype count)
{
    if (!job_)
        return;
    progressBar_->setFormat(QStringLiteral("フォルダを確認中… %L1").arg(count));
    progressBar_->setTextVisible(true);
}

void MainWindow::showReadingStarted()
{
    progressBar_->setTextVisible(false);
}

void MainWindow::finishRun(RunOutcome outcome)
{
    // The job's thread has done its last work: waiting for it ends at once.
    job_.reset();
    relay_.reset();
    showRunEnded();
    WithErrorReport(messages_, this, [&] { reportOutcome(outcome); });
    if (std::exchange(closeAfterRun_, false))
        close();
}

void MainWindow::reportOutcome(const RunOutcome& outcome)
{
    using Kind = RunOutcome::Kind;
    // Lines read before a failure stay, as they would after a stop.
    if (!outcome.ResultLines.isEmpty())
        ResultLines = outcome.ResultLines;
    switch (outcome.kind) {
    case Kind::NotAFolder:
        messages_.showMessage(this, kNotAFolder);
        return;
    case Kind::NoColumns:
        messages_.showMessage(this, kNoColumns);
        return;
    case Kind::StoppedGathering:
        messages_.showMessage(this, kStopped);
        return;
    case Kind::NoTargets:
        messages_.showMessage(this, kNoTargets + outcome.skipNote);
        return;
    case Kind::Failed:
        messages_.showError(this, outcome.error);
        return;
    case Kind::Read:
        break;
    }
    const QString count = outcome.records == 0 ? kNoRecords : QString::number(outcome.records) + kRecords;
    messages_.showMessage(this, (outcome.stopped ? kStopped + QStringLiteral("\r\n") : QString()) + count + outcome.skipNote);
    if (outcome.records == 0)
        return;
    // A window about to close opens no results window first; the question follows instead.
    if (closeAfterRun_) {
        showButton_->setEnabled(true);
        saveButton_->setEnabled(true);
    } else {
        showResults();
    }
    UnsavedResults = true;
}

}  // namespace velto
