#pragma once

#include "output/record_line.h"
#include "output/record_row.h"
#include "output/results_file.h"
#include "run/files_without_lines.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFileDialog;
class QWidget;

namespace velto {

class MessageBoxes;

// What the window keeps of a run to write a workbook from: the run's line format and header
// option, the rows of its records and its files without a line.
struct WorkbookResults {
    std::shared_ptr<const LineFormat> format;  // null before the first run with records
    bool headerRow = false;
    std::vector<RecordRow> rows;
    FilesWithoutLines withoutLines;
};

// Saves the main window's results where the user chooses: the save dialogs, the question
// about characters Shift_JIS cannot hold, the writing, and the report when it fails. It keeps
// whether the latest results have been saved, and asks about them before they are given up.
class ResultsSaver : public QObject {
    Q_OBJECT

public:
    // The dialogs and message boxes open over the window; a dialog opens in the folder of the
    // last save, or else in the folder that photographsFolder names at that moment.
    ResultsSaver(QWidget& window, MessageBoxes& messages, std::function<QString()> photographsFolder);

    // What the last start left: the folder of the last save and the position of its file type.
    void takeSettings(const QString& lastSaveFolder, int saveType);
    const QString& lastSaveFolder() const { return lastSaveFolder_; }
    int saveType() const;

    // The latest run gave new results, which are not saved yet.
    void markUnsaved() { UnsavedResults = true; }
    bool hasUnsavedResults() const { return UnsavedResults; }

    // Asks where to save the results and saves them as the file type chosen says: the lines
    // in its encoding, or the workbook, written off the window's thread under a progress
    // dialog that can cancel it. Whether they were saved; a save the user cancels, or that
    // fails, leaves them unsaved and the file chosen as it was.
    bool saveResults(const QStringList& lines, const WorkbookResults& workbook);
    // Saves a list of files without a line as UTF-8 CSV, where the user chooses.
    void saveFilesWithoutLines(const FilesWithoutLines& files);
    // Whether the lines may be given up: when they were never saved, the user is asked first,
    // and a save the user asks for there must succeed.
    bool mayDiscard(const QStringList& lines, const WorkbookResults& workbook);

signals:
    // A save changed the folder or the file type to remember.
    void saved();

private:
    // Shows the save dialog; the chosen file's full path, or empty when it was cancelled.
    QString askFileName(QFileDialog& dialog);
    // The file to write: Shift_JIS, unless the user asked for UTF-8 or, told that Shift_JIS
    // would turn characters into "?", chose UTF-8 instead. Nothing when the user cancelled.
    struct ResultsFile {
        QByteArray bytes;
        ResultsEncoding encoding;
    };
    std::optional<ResultsFile> resultsFile(const QStringList& lines, ResultsEncoding encoding);
    // Writes the file: false, with the error reported, when it could not be written.
    bool write(const QString& path, const QByteArray& bytes);
    // Writes the workbook: false, with the error reported, when it could not be written, and
    // false when the user cancelled it.
    bool writeWorkbook(const QString& path, const WorkbookResults& workbook);

    QWidget& window_;
    MessageBoxes& messages_;
    std::function<QString()> photographsFolder_;
    QFileDialog* saveDialog_;
    QFileDialog* listSaveDialog_;
    QString lastSaveFolder_;
    bool UnsavedResults = false;
};

}  // namespace velto
