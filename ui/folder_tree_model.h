#pragma once

#include "folders/folder_tree.h"
#include "folders/folder_watch.h"
#include "folders/native_path.h"
#include "ui/background_tasks.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velto {

// Reads the folders directly below one folder, in the order the tree shows them
// (ListChildFolders, or a stand-in in tests). It runs on a thread of its own.
using TreeFolderLister = std::function<ChildFolders(const QByteArray& folderPath)>;

// The folders of the file system as a tree: the home folder and the root as the two top
// nodes, folders only, hidden folders left out. A symbolic link to a folder opens like the
// folder it leads to.
//
// A folder's children are read on a thread of their own when the tree first asks for them,
// so a folder with many thousands of subfolders, or one on a slow or hung mount, never keeps
// the window waiting; the node simply gets its children when they have been read. Folders
// that have been read are watched, and read again when an entry is created, removed or
// renamed in them, so the tree follows changes made outside the program.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    FolderTreeModel(TreeFolderLister lister, const QByteArray& homePath, ThreadStarter startThread = StartDetachedThread,
                    QObject* parent = nullptr);
    ~FolderTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    QModelIndex homeIndex() const;
    QModelIndex rootIndex() const;

    // The node's folder: its bytes, and its text made name by name; empty for no node.
    NativePath pathOf(const QModelIndex& index) const;

    // The top node a path lies below, with the names that lead from it to the path; an
    // invalid index when the path lies below neither. The home folder is preferred.
    QModelIndex topNodeHolding(const QByteArray& path, QByteArrayList& namesBelow) const;
    // The child of a node with that name, among the children read so far.
    QModelIndex childNamed(const QModelIndex& parent, const QByteArray& name) const;
    // Whether the node's children have been read (they may be none).
    bool hasBeenRead(const QModelIndex& index) const;
    // A node whose reading could not be started is read again the next time it is opened.
    void readAgainWhenOpened(const QModelIndex& index);

signals:
    // The children of the folder have been read (for the first time or again).
    void folderRead(const QByteArray& folderPath);
    // A folder could not be read at all (no thread could be started to read it); the node
    // stays as it was, and opening it again tries again. The text is the error report's.
    void readFailed(const QString& error);

private:
    struct Node;

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    void startReading(Node& node);
    void takeReading(quint64 nodeId, std::vector<ChildFolder> folders);
    void mergeChildren(Node& node, std::vector<ChildFolder> folders);
    void insertChild(Node& node, int row, ChildFolder folder);
    void forget(Node& node);

    TreeFolderLister lister_;
    std::vector<std::unique_ptr<Node>> topNodes_;
    // The nodes being read or read, by their number; the same folder may stand in the tree twice
    // (the home folder also below the root), so a reading is delivered to its node, not its path.
    QHash<quint64, Node*> readNodes_;
    QMultiHash<QByteArray, quint64> nodesOfFolder_;
    quint64 lastNodeId_ = 0;
    FolderWatch watch_;
    BackgroundTasks readings_;
    QIcon folderIcon_;
};

}  // namespace velto
