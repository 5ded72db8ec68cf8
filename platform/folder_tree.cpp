#include "platform/folder_tree.h"

#include "platform/directory_entries.h"
#include "platform/name_order.h"

#include <iterator>
#include <utility>

namespace velto {

namespace {

enum class NodeKind { NotANode, Expandable, LinkToFolder, LinkNowhere };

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
    if (!entries.statusOf(entry, true, status))
        return NodeKind::LinkNowhere;
    return S_ISDIR(status.st_mode) ? NodeKind::LinkToFolder : NodeKind::NotANode;
}

struct Node {
    NativePath path;
    bool expandable;
};

}  // namespace

ChildFolders ListChildFolders(const QByteArray& folder)
{
    ChildFolders result;
    DirectoryEntries entries(folder);
    while (const dirent* entry = entries.next()) {
        if (entry->d_name[0] == '.')
            continue;
        const NodeKind kind = KindOf(entries, *entry);
        if (kind != NodeKind::NotANode)
            result.children.push_back(
                {EntryName(*entry), kind == NodeKind::Expandable, kind == NodeKind::Expandable || kind == NodeKind::LinkToFolder});
    }
    result.error = entries.error();
    SortInNameOrder(result.children, [](const ChildFolder& child) -> const NativePath& { return child.name; });
    return result;
}

void WalkFolderTree(const NativePath& root, const std::function<bool(const NativePath&, std::size_t)>& visit)
{
    // Nodes still to be numbered, the next one on top; a stack rather than recursion, so a
    // deep tree cannot exhaust the call stack.
    std::vector<Node> pending{{root, true}};
    for (std::size_t number = 0; !pending.empty(); ++number) {
        Node node = std::move(pending.back());
        pending.pop_back();
        if (node.expandable) {
            const std::vector<ChildFolder> children = ListChildFolders(node.path.bytes).children;
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back({node.path.child(child->name), child->expandable});
        }
        if (!visit(node.path, number))
            return;
    }
}

}  // namespace velto
