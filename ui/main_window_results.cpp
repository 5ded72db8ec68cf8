// The results of the main window: the results window, the save button, and the question
// about unsaved results when the window closes; the saver does the saving.

#include "ui/main_window.h"

#include "ui/error_report.h"
#include "ui/results_window.h"
#include "ui/run_controller.h"

#include <QCloseEvent>
#include <QPushButton>

namespace velto {

void MainWindow::onShowClicked()
{
    if (runInProgress())
        return;
    showResults();
}

// One results window at a time, showing the latest results: two windows that each took the
// focus back from the other would never let go of it.
void MainWindow::showResults()
{
    if (results_.isEmpty())
        return;
    if (resultsWindow_)
        resultsWindow_->close();
    resultsWindow_ = new ResultsWindow(this, results_);
    placeResultsWindow();
}

void MainWindow::enableResultButtons()
{
    showButton_->setEnabled(!results_.isEmpty());
    saveButton_->setEnabled(!results_.lines.isEmpty());
}

void MainWindow::placeResultsWindow()
{
    connect(resultsWindow_, &ResultsWindow::saveListRequested, this, [this](const FilesWithoutLines& files) {
        WithErrorReport(messages_, this, [this, &files] { saver_->saveFilesWithoutLines(files); });
    });
    // The row of buttons at the bottom of the window, down to its frame's lower edge.
    const QRect buttons(QPoint(frameGeometry().left(), mapToGlobal(QPoint(0, saveButton_->y())).y()),
                        frameGeometry().bottomRight());
    resultsWindow_->placeBeside(*this, buttons);
    resultsWindow_->show();
}

void MainWindow::onSaveClicked()
{
    if (runInProgress() || results_.lines.isEmpty())
        return;
    saver_->saveResults(results_.lines, workbook_);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close asked for during a run stops it, and is carried out once the run has ended.
    if (runInProgress()) {
        closeAfterRun_ = true;
        run_->stop();
        event->ignore();
        return;
    }
    bool closes = false;
    WithErrorReport(messages_, this, [this, &closes] { closes = confirmClose(); });
    if (closes)
        event->accept();
    else
        event->ignore();
}

// A save that fails keeps the window open, and so does a save the user cancels: in the save
// dialog, or when asked about characters that Shift_JIS cannot hold.
bool MainWindow::confirmClose()
{
    if (!saver_->mayDiscard(results_.lines, workbook_))
        return false;
    if (resultsWindow_)
        resultsWindow_->close();
    results_ = {};
    workbook_ = {};
    return true;
}

}  // namespace velto
