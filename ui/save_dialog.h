#pragma once

#include "output/results_file.h"

class QFileDialog;
class QWidget;

namespace velto {

// The save dialog of the main window, with the results file types "テキストファイル(.TXT)",
// "コンマ区切値(.CSV)" and "全てのファイル" in Shift_JIS, then "テキストファイル UTF-8(.TXT)"
// and "コンマ区切値 UTF-8(.CSV)", and the workbook "Excel ブック (.xlsx)"; the first one is
// selected. It is the program's own dialog rather than the desktop's, so that the type's
// extension is added the same way everywhere; before an existing file is replaced, it asks.
QFileDialog* MakeSaveDialog(QWidget* owner);

// The save dialog of the list of files without a line: one type, "コンマ区切値 UTF-8(.CSV)";
// it asks before an existing file is replaced, as the results' dialog does.
QFileDialog* MakeListSaveDialog(QWidget* owner);

// Makes the dialog no larger than its owner's screen leaves room for, the window manager's
// frame included, before it is shown: at a high dpi a file dialog's own size can be taller
// than the screen, with its buttons below the edge.
void FitSaveDialogToScreen(QWidget& dialog);

// The position of the dialog's selected file type, or -1 for none of them.
int SelectedSaveType(const QFileDialog& dialog);

// Selects the file type at the position, with the extension it adds to a name typed without
// one; a position that is no type's selects the first.
void SelectSaveType(QFileDialog& dialog, int type);

// Selects the UTF-8 type beside the selected Shift_JIS one, for a file written in UTF-8 in its
// place: テキストファイル UTF-8 for テキストファイル, コンマ区切値 UTF-8 for コンマ区切値,
// and for 全てのファイル the one that the written file's extension names (.CSV, else .TXT).
void SelectUtf8SaveType(QFileDialog& dialog, const QString& writtenPath);

// Sets the extension of the file type the user picked: TXT, CSV, or none.
void TakeSelectedSaveType(QFileDialog& dialog);

// Whether the selected file type is the workbook rather than a text file.
bool SelectedSaveIsWorkbook(const QFileDialog& dialog);

// The encoding the selected text file type is written in.
ResultsEncoding SelectedSaveEncoding(const QFileDialog& dialog);

}  // namespace velto
