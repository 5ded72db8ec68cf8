// The results of the main window: the results window, saving them, and the question about
// unsaved results when the window closes.

#include "ui/main_window.h"

#include "run/extraction_job.h"
#include "output/results_file.h"
#include "platform/native_path.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"
#include "ui/results_window.h"
#include "ui/run_controller.h"
#include "ui/save_dialog.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

namespace velto {

namespace {

const QString kUnsavedQuestion = QStringLiteral("抽出データが保存されていません。\r\n保存しますか？");

// How much of a line the loss question shows.
constexpr qsizetype kShownLineLength = 80;

QString LossQuestion(const ShiftJisLoss& loss, const QString& firstLine)
{
    const QString shown =
        firstLine.size() > kShownLineLength ? firstLine.left(kShownLineLength) + QStringLiteral("…") : firstLine;
    return QStringLiteral("Shift_JIS で保存すると、%1 行の %2 文字が \"?\" になります。\r\n"
                          "最初は %3 行目です：\r\n%4\r\n\r\n"
                          "代わりに UTF-8 で保存しますか？\r\n"
                          "（いいえ：Shift_JIS で保存します）")
        .arg(loss.lines)
        .arg(loss.characters)
        .arg(loss.firstLine + 1)
        .arg(shown);
}

}  // namespace

void MainWindow::onSaveTypeChanged()
{
    TakeSelectedSaveType(*saveDialog_);
}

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
    showButton_->setEnabled(true);
    saveButton_->setEnabled(true);
    if (resultsWindow_)
        resultsWindow_->close();
    resultsWindow_ = new ResultsWindow(this, ResultLines, withoutLines_);
    placeResultsWindow();
}

void MainWindow::showFilesWithoutLines(const FilesWithoutLines& files)
{
    if (resultsWindow_)
        resultsWindow_->close();
    resultsWindow_ = new ResultsWindow(this, {}, files);
    placeResultsWindow();
}

void MainWindow::placeResultsWindow()
{
    connect(resultsWindow_, &ResultsWindow::saveListRequested, this, [this](const FilesWithoutLines& files) {
        WithErrorReport(messages_, this, [this, &files] { saveFilesWithoutLines(files); });
    });
    // The row of buttons at the bottom of the window, down to its frame's lower edge.
    const QRect buttons(QPoint(frameGeometry().left(), mapToGlobal(QPoint(0, saveButton_->y())).y()),
                        frameGeometry().bottomRight());
    resultsWindow_->placeBeside(*this, buttons);
    resultsWindow_->show();
}

void MainWindow::saveFilesWithoutLines(const FilesWithoutLines& files)
{
    listSaveDialog_->setDirectory(lastSaveFolder_.isEmpty() ? folderTree_->selectedFolder().text : lastSaveFolder_);
    FitSaveDialogToScreen(*listSaveDialog_);
    if (listSaveDialog_->exec() != QDialog::Accepted)
        return;
    const QString path = listSaveDialog_->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    WriteResultsFile(path, ResultsFileBytes(NoLineReportLines(files), ResultsEncoding::Utf8));
}

QString MainWindow::askSaveFileName()
{
    // In the folder of the last save, or else in the folder of the photographs.
    saveDialog_->setDirectory(lastSaveFolder_.isEmpty() ? folderTree_->selectedFolder().text : lastSaveFolder_);
    FitSaveDialogToScreen(*saveDialog_);
    if (saveDialog_->exec() != QDialog::Accepted)
        return {};
    return saveDialog_->selectedFiles().value(0);
}

std::optional<MainWindow::ResultsFile> MainWindow::resultsFile(ResultsEncoding encoding)
{
    if (encoding == ResultsEncoding::Utf8)
        return ResultsFile{ResultsFileBytes(ResultLines, ResultsEncoding::Utf8), ResultsEncoding::Utf8};
    ShiftJisFile file = ShiftJisFileBytes(ResultLines);
    if (file.loss.characters == 0)
        return ResultsFile{std::move(file.bytes), ResultsEncoding::ShiftJis};
    switch (messages_.askConfirmation(this, LossQuestion(file.loss, ResultLines.value(file.loss.firstLine)))) {
    case MessageBoxes::Answer::Yes:
        return ResultsFile{ResultsFileBytes(ResultLines, ResultsEncoding::Utf8), ResultsEncoding::Utf8};
    case MessageBoxes::Answer::No:
        return ResultsFile{std::move(file.bytes), ResultsEncoding::ShiftJis};
    case MessageBoxes::Answer::Cancel:
        break;
    }
    return std::nullopt;
}

bool MainWindow::saveResults(const QString& path)
{
    const ResultsEncoding selected = SelectedSaveEncoding(*saveDialog_);
    const std::optional<ResultsFile> file = resultsFile(selected);
    if (!file)
        return false;
    WriteResultsFile(path, file->bytes);
    // The type remembered is the one written, so that a save in UTF-8 in place of Shift_JIS
    // is not asked about again the next time.
    if (file->encoding != selected)
        SelectUtf8SaveType(*saveDialog_, path);
    lastSaveFolder_ = QFileInfo(path).absolutePath();
    rememberSettings();
    return true;
}

void MainWindow::onSaveClicked()
{
    if (runInProgress())
        return;
    const QString path = askSaveFileName();
    if (path.isEmpty() || !saveResults(path))
        return;
    UnsavedResults = false;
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
    if (UnsavedResults) {
        switch (messages_.askConfirmation(this, kUnsavedQuestion)) {
        case MessageBoxes::Answer::Cancel:
            return false;
        case MessageBoxes::Answer::Yes:
            // Cancelling the save dialog changes only where to save, not whether: the program
            // stays open with its results.
            if (const QString path = askSaveFileName(); path.isEmpty() || !saveResults(path))
                return false;
            break;
        case MessageBoxes::Answer::No:
            break;
        }
    }
    if (resultsWindow_)
        resultsWindow_->close();
    ResultLines.clear();
    withoutLines_ = {};
    return true;
}

}  // namespace velto
