#pragma once

#include "extract/target_lists.h"
#include "platform/photo_listing.h"
#include "ui/folder_tree_view.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFileDialog;
class QMimeData;
class QShortcut;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace velto {

class MessageBoxes;
class TDualListDlg;
class TfrmRlt;

// The save dialog of the main window, with the results file types.
QFileDialog* MakeSaveDialog(QWidget* owner);

// The main window "標題・撮影日時のヴェルト": the folder tree to pick a folder in, the folder's
// JPEG files with their count, the run button, and the buttons for the column dialog, the
// results window, saving, the version message and leaving.
class TfrmVelto : public QWidget {
    Q_OBJECT

public:
    explicit TfrmVelto(TreeFolderLister lister, const QByteArray& homePath, MessageBoxes& messages);
    ~TfrmVelto() override;

    QPushButton* btOK;
    QPushButton* btEX;
    QListWidget* FLList;
    QPushButton* btVer;
    QPushButton* btSave;
    QPushButton* btShow;
    FolderTreeView* tvFoldr;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QCheckBox* chbUnDr;
    QProgressBar* pbKen;
    QPushButton* btSelDl;
    QFileDialog* dlgSave;

    TDualListDlg* DualListDlg;
    QPointer<TfrmRlt> frmRlt;  // the results window while it is open

    // What the window keeps between runs.
    TargetLists targets;      // the latest run's target files
    QStringList ResultLines;  // the lines of the latest run that gave records
    bool UnsavedResults = false;

    void btEXClick();
    void btOKClick();
    void tvFoldrChange();
    void btShowClick();
    void btSaveClick();
    void btVerClick();
    void dlgSaveTypeChange();
    void btSelDlClick();

    bool runInProgress() const { return runInProgress_; }

    // The text of the version message.
    static QString VersionText();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A folder dragged from a file manager and dropped on the window is selected in the tree,
    // as a click on it would select it; a dropped file selects its folder.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    bool FormClose();
    // The folder a drop would select, or empty when the drop is refused.
    QByteArray folderOfDrop(const QMimeData* dropped) const;
    // Shows the save dialog; the chosen file's full path, or empty when it was cancelled.
    QString askSaveFileName();
    // The same work, refused while a run is in progress: a click that arrives between two
    // files of a run must not change what the run reads.
    bool refusedDuringRun() const { return runInProgress_; }
    void placeComponents();
    void connectHandlers();
    // "n)" behind "対象ファイル(": the number of files the list shows.
    void showFileCount();

    MessageBoxes& messages_;
    // The chosen folder's JPEG files as they were listed when it was selected; FLList shows
    // their names.
    PhotoListing FLBox;
    class RunInProgress;
    bool runInProgress_ = false;
    bool stopRequested_ = false;  // the user asked the run in progress to stop
    QShortcut* stopKey_;          // Esc, while a run is in progress
    bool closeAfterRun_ = false;
};

}  // namespace velto
