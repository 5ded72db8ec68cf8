#pragma once

#include "output/results_file.h"
#include "run/files_without_lines.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace velto {

class MessageBoxes;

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

    // Asks where to save the lines and saves them in the encoding of the file type chosen:
    // whether they were saved. A save the user cancels, or that fails, leaves them unsaved.
    bool saveResults(const QStringList& lines);
    // Saves a list of files without a line as UTF-8 CSV, where the user chooses.
    void saveFilesWithoutLines(const FilesWithoutLines& files);
    // Whether the lines may be given up: when they were never saved, the user is asked first,
    // and a save the user asks for there must succeed.
    bool mayDiscard(const QStringList& lines);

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

    QWidget& window_;
    MessageBoxes& messages_;
    std::function<QString()> photographsFolder_;
    QFileDialog* saveDialog_;
    QFileDialog* listSaveDialog_;
    QString lastSaveFolder_;
    bool UnsavedResults = false;
};

}  // namespace velto
