#include "platform/folder_tree.h"

#include "platform/directory_entries.h"
#include "platform/name_order.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace velto {

namespace {

enum class NodeKind { NotANode, Expandable, Leaf };

NodeKind KindOf(const DirectoryEntries& entries, const dirent& entry)
{
    unsigned char type = entry.d_type;
    struct stat status {};
    if (type == DT_UNKNOWN) {
        if (!entries.statusOf(entry, false, status))
            return NodeKind::NotANode;
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
    }
    if (type == DT_DIR)
        return NodeKind::Expandable;
    if (type != DT_LNK)
        return NodeKind::NotANode;
    // A link is a node when it leads to a folder or leads nowhere (a missing target, a loop).
    if (!entries.statusOf(entry, true, status) || S_ISDIR(status.st_mode))
        return NodeKind::Leaf;
    return NodeKind::NotANode;
}

QString ChildPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

struct Node {
    QString path;
    bool expandable;
};

// The nodes directly below a folder, in sibling order.
std::vector<Node> ChildNodes(const QString& folder)
{
    std::vector<std::pair<NameOrderKey, bool>> children;
    DirectoryEntries entries(QFile::encodeName(folder));
    while (const dirent* entry = entries.next()) {
        if (entry->d_name[0] == '.')
            continue;
        const NodeKind kind = KindOf(entries, *entry);
        if (kind == NodeKind::NotANode)
            continue;
        // A name that is no valid text still stands as a node, but its path cannot be
        // given back to the file system, so it is never expanded.
        const std::optional<QString> name = EntryName(*entry);
        children.emplace_back(NameOrderKey(name.value_or(QFile::decodeName(entry->d_name))),
                              kind == NodeKind::Expandable && name.has_value());
    }
    std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Node> nodes;
    nodes.reserve(children.size());
    for (const auto& [key, expandable] : children)
        nodes.push_back({ChildPath(folder, key.exact), expandable});
    return nodes;
}

}  // namespace

QStringList ExpandFolderTree(const QString& root)
{
    QStringList paths;
    // Nodes still to be numbered, the next one on top; a stack rather than recursion, so a
    // deep tree cannot exhaust the call stack.
    std::vector<Node> pending{{root, true}};
    while (!pending.empty()) {
        Node node = std::move(pending.back());
        pending.pop_back();
        if (node.expandable) {
            std::vector<Node> children = ChildNodes(node.path);
            std::move(children.rbegin(), children.rend(), std::back_inserter(pending));
        }
        paths.append(std::move(node.path));
    }
    return paths;
}

}  // namespace velto
