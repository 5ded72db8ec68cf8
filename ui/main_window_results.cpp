// The results of the main window: the results window, saving them, and the question about
// unsaved results when the window closes.

#include "ui/main_window.h"

#include "extract/results_file.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"
#include "ui/results_window.h"
#include "ui/screen_cursor.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QPushButton>

namespace velto {

namespace {

const QString kUnsavedQuestion = QStringLiteral("抽出データが保存されていません。\r\n保存しますか？");

// The file types of the save dialog, in order, with the extension each adds to a name typed
// without one.
struct SaveType {
    QString filter;
    QString defaultSuffix;
};
const std::array<SaveType, 3> kSaveTypes{{
    {QStringLiteral("テキストファイル(.TXT) (*.TXT)"), QStringLiteral("TXT")},
    {QStringLiteral("コンマ区切値(.CSV) (*.CSV)"), QStringLiteral("CSV")},
    {QStringLiteral("全てのファイル (*.*)"), QString()},
}};

}  // namespace

QFileDialog* MakeSaveDialog(QWidget* owner)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The program's own dialog, so the file type's extension is added the same way everywhere.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                       QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const SaveType& type : kSaveTypes)
        filters.append(type.filter);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(kSaveTypes[0].filter);
    dialog->setDefaultSuffix(kSaveTypes[0].defaultSuffix);
    return dialog;
}

namespace {

// The position of the dialog's selected file type, which it may give as the whole filter or
// as the name it shows (without the patterns).
qsizetype SelectedSaveType(const QFileDialog& dialog)
{
    const QString selected = dialog.selectedNameFilter();
    for (std::size_t i = 0; i < kSaveTypes.size(); ++i) {
        const QString& filter = kSaveTypes[i].filter;
        if (selected == filter || selected == filter.left(filter.lastIndexOf(QStringLiteral(" ("))))
            return static_cast<qsizetype>(i);
    }
    return -1;
}

}  // namespace

void TfrmVelto::dlgSaveTypeChange()
{
    const qsizetype index = SelectedSaveType(*dlgSave);
    if (index >= 0)
        dlgSave->setDefaultSuffix(kSaveTypes[static_cast<std::size_t>(index)].defaultSuffix);
}

QString TfrmVelto::askSaveFileName()
{
    if (dlgSave->exec() != QDialog::Accepted)
        return {};
    return dlgSave->selectedFiles().value(0);
}

void TfrmVelto::btShowClick()
{
    if (refusedDuringRun())
        return;
    if (!btShow->isEnabled()) {
        btShow->setEnabled(true);
        btSave->setEnabled(true);
    }
    ShowHourglass();
    // One results window at a time, showing the latest results: two windows that each took
    // the focus back from the other would never let go of it.
    if (frmRlt)
        frmRlt->close();
    frmRlt = new TfrmRlt(this, ResultLines);
    frmRlt->show();
}

void TfrmVelto::btSaveClick()
{
    if (refusedDuringRun())
        return;
    const QString path = askSaveFileName();
    if (path.isEmpty())
        return;
    WriteResultsFile(path, ResultsFileBytes(ResultLines));
    UnsavedResults = false;
}

void TfrmVelto::closeEvent(QCloseEvent* event)
{
    // A close asked for between two files of a run is carried out once the run has ended.
    if (runInProgress_) {
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    bool closes = false;
    WithErrorReport(messages_, this, [this, &closes] { closes = FormClose(); });
    if (closes)
        event->accept();
    else
        event->ignore();
}

// Whether the window may close: when results were never saved, the user is asked first.
// A save that fails keeps the window open.
bool TfrmVelto::FormClose()
{
    if (UnsavedResults) {
        switch (messages_.askConfirmation(this, kUnsavedQuestion)) {
        case MessageBoxes::Answer::Cancel:
            return false;
        case MessageBoxes::Answer::Yes:
            if (const QString path = askSaveFileName(); !path.isEmpty())
                WriteResultsFile(path, ResultsFileBytes(ResultLines));
            break;
        case MessageBoxes::Answer::No:
            break;
        }
    }
    if (frmRlt)
        frmRlt->close();
    targets.clear();
    ResultLines.clear();
    return true;
}

}  // namespace velto
