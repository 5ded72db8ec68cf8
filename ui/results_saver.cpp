/*
 * Leads a save from the file dialog to the written file, as a workbook or as encoded lines. The
 * path comes first, then the type the dialog was left on decides which writer runs. A UserError
 * from a writer becomes a message box and a false result. The remembered folder and the unsaved
 * flag change only after a successful write, so a cancelled or failed save can be tried again from
 * the same state. The question before discarding results runs this same path and passes on its
 * outcome.
 */
#include "ui/results_saver.h"

#include "output/workbook_file.h"
#include "text/user_error.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"
#include "ui/save_dialog.h"
#include "ui/workbook_save.h"

#include <QFileDialog>
#include <QFileInfo>

namespace velto {

namespace {

const QString kUnsavedQuestion = QStringLiteral("抽出データが保存されていません。\r\n保存しますか？");

// How much of a line the loss question shows.
constexpr qsizetype kShownLineLength = 80;

QString LossQuestion(const ShiftJisLoss& loss, const QString& firstLine)
{
    const QString shown =
        firstLine.size() > kShownLineLength ? firstLine.left(kShownLineLength) + QStringLiteral("…") : firstLine;
    // The line's own text must go in last: each arg() fills the lowest marker left, so a "%2"
    // inside that text would otherwise be filled by a later call.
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

ResultsSaver::ResultsSaver(QWidget& window, MessageBoxes& messages, std::function<QString()> photographsFolder)
    : QObject(&window),
      window_(window),
      messages_(messages),
      photographsFolder_(std::move(photographsFolder)),
      saveDialog_(MakeSaveDialog(&window)),
      listSaveDialog_(MakeListSaveDialog(&window))
{
    // The report wraps the slot because an exception must not escape into Qt's event handling.
    connect(saveDialog_, &QFileDialog::filterSelected, this,
            [this] { WithErrorReport(messages_, &window_, [this] { TakeSelectedSaveType(*saveDialog_); }); });
}

void ResultsSaver::takeSettings(const QString& lastSaveFolder, int saveType)
{
    lastSaveFolder_ = lastSaveFolder;
    SelectSaveType(*saveDialog_, saveType);
}

int ResultsSaver::saveType() const
{
    // The dialog itself holds the chosen type; no field here mirrors it, so the two cannot drift
    // apart.
    return SelectedSaveType(*saveDialog_);
}

bool ResultsSaver::saveResults(const QStringList& lines, const WorkbookResults& workbook)
{
    const QString path = askFileName(*saveDialog_);
    if (path.isEmpty())
        return false;
    // Read only after the dialog has closed, since the user may change the type while it is open.
    if (SelectedSaveIsWorkbook(*saveDialog_)) {
        if (!writeWorkbook(path, workbook))
            return false;
        lastSaveFolder_ = QFileInfo(path).absolutePath();
        UnsavedResults = false;
        emit saved();
        return true;
    }
    const ResultsEncoding selected = SelectedSaveEncoding(*saveDialog_);
    const std::optional<ResultsFile> file = resultsFile(lines, selected);
    if (!file || !write(path, file->bytes))
        return false;
    // The type remembered is the one written, so that a save in UTF-8 in place of Shift_JIS
    // is not asked about again the next time.
    if (file->encoding != selected)
        SelectUtf8SaveType(*saveDialog_, path);
    // Folder, type and flag are all settled before the signal, so a slot that reads them back gets
    // the new values.
    lastSaveFolder_ = QFileInfo(path).absolutePath();
    UnsavedResults = false;
    emit saved();
    return true;
}

// Opens in the folder of the last save but leaves that folder, the unsaved flag and the signal
// alone: saving this list does not count as saving the results.
void ResultsSaver::saveFilesWithoutLines(const FilesWithoutLines& files)
{
    const QString path = askFileName(*listSaveDialog_);
    if (path.isEmpty())
        return;
    write(path, ResultsFileBytes(NoLineReportLines(files), ResultsEncoding::Utf8));
}

bool ResultsSaver::mayDiscard(const QStringList& lines, const WorkbookResults& workbook)
{
    if (!UnsavedResults)
        return true;
    const MessageBoxes::Answer answer = messages_.askConfirmation(&window_, kUnsavedQuestion);
    // Cancelling the save dialog changes only where to save, not whether: the results stay.
    if (answer == MessageBoxes::Answer::Yes)
        return saveResults(lines, workbook);
    // Cancel keeps the flag set, so the next attempt to discard asks again.
    if (answer != MessageBoxes::Answer::No)
        return false;
    UnsavedResults = false;  // given up: nothing is left to ask about
    return true;
}

QString ResultsSaver::askFileName(QFileDialog& dialog)
{
    // In the folder of the last save, or else in the folder of the photographs.
    dialog.setDirectory(lastSaveFolder_.isEmpty() ? photographsFolder_() : lastSaveFolder_);
    FitSaveDialogToScreen(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // An accepted dialog without a selection gives an empty string too, which callers treat as a
    // cancel.
    return dialog.selectedFiles().value(0);
}

std::optional<ResultsSaver::ResultsFile> ResultsSaver::resultsFile(const QStringList& lines, ResultsEncoding encoding)
{
    if (encoding == ResultsEncoding::Utf8)
        return ResultsFile{ResultsFileBytes(lines, ResultsEncoding::Utf8), ResultsEncoding::Utf8};
    // Encoded before anything is asked, because the loss is known only from the conversion;
    // without loss there is no question.
    ShiftJisFile file = ShiftJisFileBytes(lines);
    if (file.loss.characters == 0)
        return ResultsFile{std::move(file.bytes), ResultsEncoding::ShiftJis};
    switch (messages_.askConfirmation(&window_, LossQuestion(file.loss, lines.value(file.loss.firstLine)))) {
    case MessageBoxes::Answer::Yes:
        // Encoded afresh from the lines, as the Shift_JIS bytes have already lost the characters.
        return ResultsFile{ResultsFileBytes(lines, ResultsEncoding::Utf8), ResultsEncoding::Utf8};
    case MessageBoxes::Answer::No:
        return ResultsFile{std::move(file.bytes), ResultsEncoding::ShiftJis};
    case MessageBoxes::Answer::Cancel:
        break;
    }
    // Cancel ends here, and saveResults returns before it opens the file for writing.
    return std::nullopt;
}

// Catches UserError alone; other exceptions pass through to the caller.
bool ResultsSaver::write(const QString& path, const QByteArray& bytes)
{
    try {
        return WriteResultsFile(path, bytes);
    } catch (const UserError& error) {
        messages_.showError(&window_, error.text());
        return false;
    }
}

bool ResultsSaver::writeWorkbook(const QString& path, const WorkbookResults& workbook)
{
    // The format is null until a run has given records, and it is dereferenced below.
    if (!workbook.format)
        return false;
    const std::vector<NoLineEntry> withoutLines = NoLineEntries(workbook.withoutLines);
    const WorkbookContent content{*workbook.format, workbook.headerRow, workbook.rows, withoutLines};
    try {
        // The writer holds path and content by reference, so this call must not return before the
        // writing has ended.
        return WriteWorkbookWithProgress(window_, static_cast<qsizetype>(workbook.rows.size()),
                                         [&path, &content](const std::function<bool()>& stopRequested,
                                                           const std::function<void(qsizetype)>& progress) {
                                             return WriteWorkbook(path, content, stopRequested, progress);
                                         });
    } catch (const UserError& error) {
        messages_.showError(&window_, error.text());
        return false;
    }
}

}  // namespace velto
