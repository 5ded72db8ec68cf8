/*
 * Keeps a tree of nodes that fills as it is opened, and answers the view's questions from it.
 * fetchMore, or a change told by the watch, leads to startReading, which hands the listing to a
 * background task; the outcome comes back to takeReading, and mergeChildren fits it into the rows.
 * Only the node's number goes along with the task, because forget may drop the node before the
 * outcome arrives. readNodes_ and nodesOfFolder_ are filled together in startReading and emptied
 * together in forget.
 */
#include "ui/folder_tree_model.h"

#include "text/system_error_text.h"

#include <QFileIconProvider>
#include <QSet>

#include <system_error>

namespace velto {

// parent is null for the two top nodes. An id of 0 means that no reading was ever begun, so the
// node stands in neither hash. A top node's name.bytes is its whole path.
struct FolderTreeModel::Node {
    NativePath path;
    NativePath name;
    Node* parent = nullptr;
    int row = 0;
    quint64 id = 0;
    // Failed: no thread could be started to read it; it waits until it is opened again.
    enum class State { Unread, Reading, Read, Failed } state = State::Unread;
    bool readAgain = false;  // the folder changed while it was being read
    std::vector<std::unique_ptr<Node>> children;

    // row repeats the node's place in its parent's vector, so that indexOf need not search for it;
    // it has to be set again from the first place that changed.
    void renumberFrom(std::size_t first)
    {
        for (std::size_t i = first; i < children.size(); ++i)
            children[i]->row = static_cast<int>(i);
    }
};

FolderTreeModel::FolderTreeModel(TreeFolderLister lister, const QByteArray& homePath, ThreadStarter startThread,
                                 QObject* parent)
    : QAbstractItemModel(parent),
      lister_(std::move(lister)),
      readings_(*this, std::move(startThread)),
      folderIcon_(QFileIconProvider().icon(QFileIconProvider::Folder))
{
    auto addTop = [this](const QByteArray& path, const QString& text) {
        auto node = std::make_unique<Node>();
        node->path = NativePath::fromBytes(path);
        node->name = {path, text};
        node->row = static_cast<int>(topNodes_.size());
        topNodes_.push_back(std::move(node));
    };
    // The order counts: homeIndex takes place 0 and rootIndex place 1, and topNodeHolding must try
    // the home folder before the root, which matches every absolute path.
    addTop(homePath, QStringLiteral("ホーム"));
    addTop(QByteArrayLiteral("/"), QStringLiteral("/"));
    // The lookup by id cannot give null here, since forget takes a node out of both hashes.
    connect(&watch_, &FolderWatch::folderChanged, this, [this](const QByteArray& path) {
        for (const quint64 id : nodesOfFolder_.values(path))
            startReading(*readNodes_.value(id));
    });
}

// Defined here because destroying the unique_ptrs needs the complete Node, which the header only
// declares.
FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex FolderTreeModel::indexOf(const Node* node) const
{
    return node ? createIndex(node->row, 0, const_cast<Node*>(node)) : QModelIndex();
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const Node* node = nodeOf(parent);
    const auto& siblings = node ? node->children : topNodes_;
    if (row >= static_cast<int>(siblings.size()))
        return {};
    return createIndex(row, 0, siblings[static_cast<std::size_t>(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const Node* node = nodeOf(parent);
    return static_cast<int>(node ? node->children.size() : topNodes_.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->name.text;
    case Qt::ToolTipRole:
        return node->path.text;
    case Qt::DecorationRole:
        return folderIcon_;
    default:
        return {};
    }
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    if (!node)
        return true;
    // Until a folder has been read it may have folders below it.
    return node->state != Node::State::Read || !node->children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    // False also for Reading and Failed, so the view does not start the same reading over and
    // over.
    return node && node->state == Node::State::Unread;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    if (Node* node = nodeOf(parent); node && node->state == Node::State::Unread)
        startReading(*node);
}

QModelIndex FolderTreeModel::homeIndex() const
{
    return indexOf(topNodes_[0].get());
}

QModelIndex FolderTreeModel::rootIndex() const
{
    return indexOf(topNodes_[1].get());
}

NativePath FolderTreeModel::pathOf(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    return node ? node->path : NativePath();
}

QModelIndex FolderTreeModel::topNodeHolding(const QByteArray& path, QByteArrayList& namesBelow) const
{
    for (const auto& top : topNodes_) {
        const QByteArray& topPath = top->path.bytes;
        // The slash keeps /home/ab from counting as below /home/a; the root already ends in one.
        const QByteArray prefix = topPath.endsWith('/') ? topPath : topPath + '/';
        if (path != topPath && !path.startsWith(prefix))
            continue;
        namesBelow.clear();
        // Below the top /home/a, the path /home/a/b/c leaves /b/c, which splits into an empty
        // part, b and c; the empty part is dropped. The top's own path leaves no names.
        for (const QByteArray& name : path.mid(topPath.size()).split('/')) {
            if (!name.isEmpty())
                namesBelow.append(name);
        }
        return indexOf(top.get());
    }
    return {};
}

QModelIndex FolderTreeModel::childNamed(const QModelIndex& parent, const QByteArray& name) const
{
    const Node* node = nodeOf(parent);
    if (!node)
        return {};
    for (const auto& child : node->children) {
        if (child->name.bytes == name)
            return indexOf(child.get());
    }
    return {};
}

bool FolderTreeModel::hasBeenRead(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    return node && node->state == Node::State::Read;
}

void FolderTreeModel::readAgainWhenOpened(const QModelIndex& index)
{
    if (Node* node = nodeOf(index); node && node->state == Node::State::Failed)
        node->state = Node::State::Unread;
}

void FolderTreeModel::startReading(Node& node)
{
    // The listing under way may be older than the change, so one more is noted. Ten changes in the
    // meantime still give only one further reading.
    if (node.state == Node::State::Reading) {
        node.readAgain = true;
        return;
    }
    // Numbers start at 1 and are not given out twice, so a late outcome cannot reach another node.
    // A node keeps its number for later readings.
    if (node.id == 0) {
        node.id = ++lastNodeId_;
        readNodes_.insert(node.id, &node);
        nodesOfFolder_.insert(node.path.bytes, node.id);
    }
    try {
        // The task works on copies of the lister and the path, so it never touches the node from
        // its thread.
        readings_.run([lister = lister_, path = node.path.bytes] { return lister(path).children; },
                      [this, id = node.id](std::vector<ChildFolder> folders) { takeReading(id, std::move(folders)); });
    } catch (const std::system_error& error) {
        node.state = Node::State::Failed;
        emit readFailed(QStringLiteral("フォルダ %1 は開けません。 %2").arg(node.path.text, SystemErrorText(error.code().value())));
        return;
    }
    node.state = Node::State::Reading;
}

void FolderTreeModel::takeReading(quint64 nodeId, std::vector<ChildFolder> folders)
{
    Node* node = readNodes_.value(nodeId);
    if (!node)
        return;  // the node left the tree while it was being read
    mergeChildren(*node, std::move(folders));
    // Must be set before folderRead goes out, because the view's walk then asks hasBeenRead, and
    // before startReading below, which would otherwise only set readAgain once more.
    node->state = Node::State::Read;
    watch_.watch(node->path.bytes);
    emit folderRead(node->path.bytes);
    if (node->readAgain) {
        node->readAgain = false;
        startReading(*node);
    }
}

// Brings the node's children in line with a new reading: gone folders are removed and new
// ones inserted where they belong, so nodes that stay keep their children, their expansion
// and the selection.
void FolderTreeModel::mergeChildren(Node& node, std::vector<ChildFolder> folders)
{
    const QModelIndex parent = indexOf(&node);
    QSet<QByteArray> names;
    for (const ChildFolder& folder : folders)
        names.insert(folder.name.bytes);

    auto& children = node.children;
    // Goes from back to front, so a removal does not move rows still to be looked at. With
    // children a, b, c, d and a reading of a, d: d stays, first moves from 2 to 1, rows 1 to 2 go
    // together, and the loop goes on at row 0.
    for (int last = static_cast<int>(children.size()) - 1; last >= 0;) {
        if (names.contains(children[static_cast<std::size_t>(last)]->name.bytes)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !names.contains(children[static_cast<std::size_t>(first - 1)]->name.bytes))
            --first;
        beginRemoveRows(parent, first, last);
        // Before the erase, or readNodes_ would keep pointers to deleted nodes.
        for (int i = first; i <= last; ++i)
            forget(*children[static_cast<std::size_t>(i)]);
        children.erase(children.begin() + first, children.begin() + last + 1);
        // Before endRemoveRows, since views may then ask for indexes, which are built from row.
        node.renumberFrom(static_cast<std::size_t>(first));
        endRemoveRows();
        last = first - 1;
    }

    // The children left are in the reading's order; the new folders go in between them.
    std::size_t row = 0;
    // With children b, d and a reading of a, b, c, d: a goes in at row 0, b matches at row 1, c
    // goes in at row 2 and d matches at row 3.
    for (std::size_t next = 0; next < folders.size();) {
        if (row < children.size() && children[row]->name.bytes == folders[next].name.bytes) {
            ++row;
            ++next;
            continue;
        }
        std::size_t end = next;
        // The run ends at the folder that matches the next child. With no child left it takes all
        // the rest, so a first reading is a single insertion.
        while (end < folders.size() && !(row < children.size() && children[row]->name.bytes == folders[end].name.bytes))
            ++end;
        beginInsertRows(parent, static_cast<int>(row), static_cast<int>(row + (end - next) - 1));
        for (std::size_t i = next; i < end; ++i)
            insertChild(node, static_cast<int>(row + (i - next)), std::move(folders[i]));
        // New children carry row 0 until this call, which also corrects those behind them.
        node.renumberFrom(row);
        endInsertRows();
        row += end - next;
        next = end;
    }
}

void FolderTreeModel::insertChild(Node& node, int row, ChildFolder folder)
{
    auto child = std::make_unique<Node>();
    // Has to come before the name is moved away in the next statement.
    child->path = node.path.child(folder.name);
    child->name = std::move(folder.name);
    child->parent = &node;
    node.children.insert(node.children.begin() + row, std::move(child));
}

void FolderTreeModel::forget(Node& node)
{
    for (const auto& child : node.children)
        forget(*child);
    // Children only come from a reading, so a node without a number has none and stands in neither
    // hash.
    if (node.id == 0)
        return;
    readNodes_.remove(node.id);
    nodesOfFolder_.remove(node.path.bytes, node.id);
    // The home folder can also stand below the root, so another node may still need the watch on
    // this path.
    if (!nodesOfFolder_.contains(node.path.bytes))
        watch_.unwatch(node.path.bytes);
}

}  // namespace velto
