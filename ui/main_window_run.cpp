// The run behind "Ｏ  Ｋ": the run controller gathers and reads the target files on a thread
// of its own while the window shows how far it has come; the outcome is reported when it ends.

#include "ui/main_window.h"

#include "text/locale_formats.h"
#include "run/run_messages.h"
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
    constexpr double kSmallestPoints = 6.0;
    const int room = bar.contentsRect().width() - bar.fontMetrics().averageCharWidth();
    QFont font = windowFont;
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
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
    run_->start(std::move(request));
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
    WithErrorReport(messages_, this, [&] { reportOutcome(outcome); });
    if (std::exchange(closeAfterRun_, false))
        close();
}

void MainWindow::reportOutcome(const RunOutcome& outcome)
{
    const bool failed = outcome.failed();
    const QString message = OutcomeMessage(outcome);
    // A run that read files and gave no line offers their list beside its message; the
    // results of an earlier run stay.
    if (outcome.records == 0 && !outcome.withoutLines.isEmpty() && !closeAfterRun_) {
        if (messages_.showMessageOfferingList(this, message, failed))
            showFilesWithoutLines(outcome.withoutLines);
        return;
    }
    if (failed)
        messages_.showError(this, message);
    else
        messages_.showMessage(this, message);
    if (outcome.records == 0)
        return;
    // Lines read before a stop or a failure are results like any others, not yet saved.
    ResultLines = outcome.ResultLines;
    withoutLines_ = outcome.withoutLines;
    saver_->markUnsaved();
    // A window about to close opens no results window first; the question follows instead.
    if (closeAfterRun_) {
        showButton_->setEnabled(true);
        saveButton_->setEnabled(true);
    } else {
        showResults();
    }
}

}  // namespace velto
