#pragma once

#include "ui/folder_tree_model.h"

#include <QTreeView>

namespace velto {

// The folder tree the user picks the folder to examine in: the home folder, open, and the root
// of the file system as its two top nodes. A right click selects a node like a left click, and
// the selection stays highlighted when the tree loses the focus.
class FolderTreeView : public QTreeView {
    Q_OBJECT

public:
    FolderTreeView(TreeFolderLister lister, const QByteArray& homePath, ThreadStarter startThread = StartDetachedThread,
                   QWidget* parent = nullptr);

    FolderTreeModel& folders() { return *model_; }

    // The selected node's folder, or empty when no node is selected.
    NativePath selectedFolder() const;

    // Opens the tree down to a folder and selects it, as a click on it would, reading the
    // folders on the way where they have not been read yet. A folder the tree cannot reach
    // (a name not there) leaves the selection as it is, and the folders it opened on the way
    // closed again; a selection the user makes while the folders on the way are still being
    // read leaves both as they are: the later choice wins.
    void selectFolder(const QByteArray& path);

signals:
    // The selected node changed.
    void selectionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void continueTowardsFolder();

    FolderTreeModel* model_;
    void closeFoldersOpenedOnTheWay();

    QByteArray folderToSelect_;  // while the tree opens towards it
    QList<QPersistentModelIndex> openedOnTheWay_;  // the folders it opened, that were closed before
    bool selectingFolder_ = false;  // the selection is being changed by selectFolder
};

}  // namespace velto
