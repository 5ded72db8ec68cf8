// The run behind "Ｏ  Ｋ": the run controller gathers and reads the target files on a thread
// of its own while the window shows how far it has come; the outcome is reported when it ends.

#include "ui/main_window.h"

#include "run/run_messages.h"
#include "text/locale_formats.h"
#include "ui/bar_text.h"
#include "ui/column_dialog.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"
#include "ui/run_controller.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace velto {

namespace {

const QString kRunCaption = QStringLiteral("Ｏ  Ｋ");
const QString kStopCaption = QStringLiteral("中  止");

// Shows the text on the bar, in a smaller type where the window's would not fit it whole.
void ShowOnBar(QProgressBar& bar, const QString& text, const QFont& windowFont)
{
    const QFont font = FontFittingBar(text, bar, windowFont);
    if (bar.font() != font)
        bar.setFont(font);
    bar.setFormat(text);
    bar.setTextVisible(true);
}

}  // namespace

MainWindow::~MainWindow()
{
    // The run's thread ends before anything it reports to is gone.
    delete run_;
}

bool MainWindow::runInProgress() const
{
    return run_->running();
}

void MainWindow::onRunClicked()
{
    if (runInProgress()) {
        run_->stop();  // the run ends after the folder or the file it is at
        return;
    }
    // A run replaces the results the window holds: unsaved ones are asked about first, as
    // when the program is left, and キャンセル starts nothing.
    if (!saver_->mayDiscard(results_.lines, workbook_))
        return;
    startRun();
}

void MainWindow::startRun()
{
    RunRequest request;
    request.folder = folderTree_->selectedFolder();
    if (folderListing_->listing())
        request.folderListing = *folderListing_->listing();
    request.includeSubfolders = includeSubfolders_->isChecked();
    request.options = columnDialog_->options();
    request.locale = LocaleFormats::forUser();
    // The window can save either form, so its runs keep both, and the lines' table for the
    // results window.
    request.forms = RecordForms::LinesAndRows;
    request.keepTable = true;
    runFormat_ = std::make_shared<const LineFormat>(request.options, request.locale);
    runHeaderRow_ = request.options.HeaderLine;
    const QString folder = request.folder.text;
    run_->start(std::move(request));
    runFolder_ = folder;
    results_ = {};
    workbook_ = {};
    showRunStarted();
}

// While a run is in progress the buttons whose work would change what the run reads or
// replace its results are shown disabled; the run button stops the run, and so does Esc.
void MainWindow::showRunStarted()
{
    settingsEnabledBeforeRun_ = settingsButton_->isEnabled();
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
    settingsButton_->setEnabled(settingsEnabledBeforeRun_);
    progressBar_->setTextVisible(false);
    progressBar_->setFont(font());
    progressBar_->setValue(0);
    reading_.reset();
}

void MainWindow::showFoldersGathered(qsizetype count)
{
    ShowOnBar(*progressBar_, FoldersGatheredText(count, QLocale()), font());
}

void MainWindow::showReadingStarted(qsizetype fileCount)
{
    reading_.emplace(Reading{ProgressMeter(fileCount), RemainingTime(fileCount), std::chrono::steady_clock::now(),
                             LocaleFormats::forUser().locale});
    showFilesRead(0, fileCount);
}

// "12,345 / 200,000" on the bar, and the time left once it can be told.
void MainWindow::showFilesRead(qsizetype count, qsizetype fileCount)
{
    if (!reading_)
        return;
    if (const std::optional<int> position = reading_->meter.positionBefore(count))
        progressBar_->setValue(*position);
    const auto remaining = reading_->remaining.after(count, std::chrono::steady_clock::now() - reading_->since);
    ShowOnBar(*progressBar_, ReadingProgressText(count, fileCount, remaining, reading_->locale), font());
}

void MainWindow::finishRun(const RunOutcome& outcome)
{
    showRunEnded();
    takeResults(outcome);
    enableResultButtons();
    WithErrorReport(messages_, this, [&] { reportOutcome(outcome); });
    if (std::exchange(closeAfterRun_, false))
        close();
}

// What the run gave, and nothing of an earlier run: lines read before a stop or a failure are
// results like any others, not yet saved.
void MainWindow::takeResults(const RunOutcome& outcome)
{
    results_.folder = runFolder_;
    results_.endedAt = QDateTime::currentDateTime();
    results_.withoutLines = outcome.withoutLines;
    if (outcome.records == 0)
        return;
    results_.lines = outcome.ResultLines;
    results_.table = std::make_shared<const ResultTable>(outcome.table);
    workbook_ = {runFormat_, runHeaderRow_, outcome.ResultRows, outcome.withoutLines};
    saver_->markUnsaved();
}

void MainWindow::reportOutcome(const RunOutcome& outcome)
{
    const bool failed = outcome.failed();
    const QString message = OutcomeMessage(outcome);
    // A run that read files and gave no line offers their list beside its message.
    if (outcome.records == 0 && !outcome.withoutLines.isEmpty() && !closeAfterRun_) {
        if (messages_.showMessageOfferingList(this, message, failed))
            showResults();
        return;
    }
    if (failed)
        messages_.showError(this, message);
    else
        messages_.showMessage(this, message);
    // A window about to close opens no results window first; the question follows instead.
    if (outcome.records > 0 && !closeAfterRun_)
        showResults();
}

}  // namespace velto
