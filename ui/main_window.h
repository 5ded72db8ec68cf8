#pragma once

#include "run/files_without_lines.h"
#include "run/progress.h"
#include "run/reading_progress.h"
#include "ui/background_tasks.h"
#include "ui/folder_listing.h"
#include "ui/folder_tree_view.h"
#include "ui/results_saver.h"
#include "ui/run_results.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace velto {

class ColumnDialog;
class MessageBoxes;
class ResultsWindow;
class RunController;
class SettingsStore;
struct RememberedSettings;
struct RunOutcome;

// What the main window takes from outside, so that tests can stand in for any of it.
struct MainWindowServices {
    QByteArray homePath;
    MessageBoxes* messages = nullptr;
    TreeFolderLister folderLister = ListChildFolders;
    PhotoLister photoLister = ListTargetFiles;
    ThreadStarter startThread = StartDetachedThread;
    const SettingsStore* settings = nullptr;  // nothing is remembered without one
};

// The main window "標題・撮影日時のヴェルト": the folder tree to pick a folder in, the folder's
// target files (JPEG files, or every photograph when the options ask for it) with their count, the run button, and the buttons for the column dialog, the
// results window, saving, the version message and leaving.
//
// Nothing it does waits for the file system: the tree, the file list, a drop and the run
// read on threads of their own, and the window shows their outcome when it arrives.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // The lines of the latest run (none when it gave no record), and its files without a line.
    const QStringList& resultLines() const { return results_.lines; }
    const FilesWithoutLines& filesWithoutLines() const { return results_.withoutLines; }
    bool hasUnsavedResults() const { return saver_->hasUnsavedResults(); }
    bool runInProgress() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A folder dragged from a file manager and dropped on the window is selected in the tree,
    // as a click on it would select it; a dropped file selects its folder.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeComponents();
    void placeComponents();
    void connectHandlers();
    void takeSettings(const RememberedSettings& remembered);
    void rememberSettings() const;

    // The handlers; each runs through the error report, so no error crosses the event loop.
    void onRunClicked();
    void onExitClicked();
    void onVersionClicked();
    void onSettingsClicked();
    void onShowClicked();
    void onSaveClicked();
    void onFolderSelected();
    void onFolderDropped(const QByteArray& path);
    void onOptionsChanged();

    // The chosen folder's files, listed anew, of the kinds the options ask for.
    void listChosenFolder();

    // The run.
    void startRun();
    void showRunStarted();
    void showRunEnded();
    void showFoldersGathered(qsizetype count);
    void showReadingStarted(qsizetype fileCount);
    void showFilesRead(qsizetype count, qsizetype fileCount);
    void finishRun(const RunOutcome& outcome);
    void takeResults(const RunOutcome& outcome);
    void reportOutcome(const RunOutcome& outcome);

    // The results.
    void showResults();
    // 表示 shows what the latest run gave, and the save button saves its lines: neither ever
    // acts on an earlier run's.
    void enableResultButtons();
    void placeResultsWindow();
    // Whether the window may close: when results were never saved, the user is asked first.
    bool confirmClose();

    MessageBoxes& messages_;
    const SettingsStore* settings_;
    BackgroundTasks tasks_;

    QPushButton* runButton_;
    QPushButton* exitButton_;
    QListWidget* fileList_;
    QPushButton* versionButton_;
    QPushButton* saveButton_;
    QPushButton* showButton_;
    FolderTreeView* folderTree_;
    QLabel* fileCountCaption_;
    QLabel* fileCount_;
    QCheckBox* includeSubfolders_;
    QProgressBar* progressBar_;
    QPushButton* settingsButton_;
    QShortcut* stopKey_;  // Esc, in any window of the program while a run is in progress
    QShortcut* saveKey_;  // Ctrl+S, the save button, also from the results window
    ColumnDialog* columnDialog_;
    QPointer<ResultsWindow> resultsWindow_;  // while it is open

    // The chosen folder's target files, shown in the list with their count.
    FolderListing* folderListing_;
    quint64 choiceNumber_ = 0;  // the latest folder chosen or dropped; a later choice wins

    // The run, and what the window does when it ends.
    RunController* run_;
    // While the files are read: the bar's position, the time since the reading began, from
    // which the time left is told, and the locale that groups the counts.
    struct Reading {
        ProgressMeter meter;
        RemainingTime remaining;
        std::chrono::steady_clock::time_point since;
        QLocale locale;
    };
    std::optional<Reading> reading_;
    bool closeAfterRun_ = false;
    bool settingsEnabledBeforeRun_ = true;
    QString runFolder_;  // the folder of the run in progress

    // What the latest run gave, kept until the next run starts, and its save.
    RunResults results_;
    // The same results as a workbook writes them, and the format of the run in progress.
    WorkbookResults workbook_;
    std::shared_ptr<const LineFormat> runFormat_;
    bool runHeaderRow_ = false;
    ResultsSaver* saver_;
};

}  // namespace velto
