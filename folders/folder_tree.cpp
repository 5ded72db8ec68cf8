/*
 * Lists the visible child folders of one folder, and walks a whole tree with the same listing.
 * Both go through ChildFoldersOf, which reads an open folder to its end once. The walk keeps its
 * pending nodes on a stack and the identities of the folders entered in a set.
 */
#include "folders/folder_tree.h"

#include "folders/directory_entries.h"
#include "folders/name_order.h"

#include <iterator>
#include <set>
#include <utility>

namespace velto {

namespace {

// Whether the entry is a folder, or a symbolic link that leads to one.
bool IsFolderNode(const DirectoryEntries& entries, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    // Only a link or an entry of unknown type costs this call. It follows links, so a dangling one
    // fails here and is no folder.
    struct stat status {};
    return entries.statusOf(entry, true, status) && S_ISDIR(status.st_mode);
}

ChildFolders ChildFoldersOf(DirectoryEntries& entries, const FolderEntryVisit& eachEntry = {})
{
    ChildFolders result;
    while (const dirent* entry = entries.next()) {
        if (eachEntry)
            eachEntry(entries, *entry);
        if (entry->d_name[0] != '.' && IsFolderNode(entries, *entry))
            result.children.push_back({EntryName(*entry)});
    }
    result.error = entries.error();
    SortInNameOrder(result.children, [](const ChildFolder& child) -> const NativePath& { return child.name; });
    return result;
}

}  // namespace

ChildFolders ListChildFolders(const QByteArray& folder)
{
    DirectoryEntries entries(folder);
    return ChildFoldersOf(entries);
}

void WalkFolderTree(const NativePath& root, const FolderTreeVisit& visit, const FolderEntryVisit& eachEntry)
{
    std::set<FolderIdentity> entered;
    // Nodes still to be numbered, the next one on top; a stack rather than recursion, so a
    // deep tree cannot exhaust the call stack.
    std::vector<NativePath> pending{root};
    for (std::size_t number = 0; !pending.empty(); ++number) {
        const NativePath path = std::move(pending.back());
        pending.pop_back();
        ChildFolders children;
        {
            DirectoryEntries entries(path.bytes);
            // A folder that could not be opened has no identity and goes on to be visited with its
            // error. For a repeated one, continue still raises number.
            if (const std::optional<FolderIdentity> identity = entries.identity();
                identity && !entered.insert(*identity).second)
                continue;
            children = ChildFoldersOf(entries, eachEntry);
        }
        // Pushed last to first: children a and b go on as b, a, so a and everything below it are
        // numbered before b.
        for (auto child = children.children.rbegin(); child != children.children.rend(); ++child)
            pending.push_back(path.child(child->name));
        if (!visit(path, number, children.error))
            return;
    }
}

}  // namespace velto
