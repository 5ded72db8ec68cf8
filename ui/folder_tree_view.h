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
    FolderTreeView(TreeFolderLister lister, const QByteArray& homePath, QWidget* parent = nullptr);

    FolderTreeModel& folders() { return *model_; }

    // The selected node's folder, or empty when no node is selected.
    QByteArray selectedPath() const;
    QString selectedPathText() const;

signals:
    // The selected node changed.
    void selectionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    FolderTreeModel* model_;
};

}  // namespace velto
