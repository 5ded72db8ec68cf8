#pragma once

#include "folders/directory_entries.h"
#include "folders/native_path.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace velto {

// A folder as the folder tree shows it below its parent: a folder, or a symbolic link that
// leads to one.
struct ChildFolder {
    NativePath name;  // the name alone, without the parent's path
};

struct ChildFolders {
    std::vector<ChildFolder> children;  // in sibling order
    int error = 0;  // the system's error number when the folder could not be read, else 0
};

// The folders directly below folder (given by its bytes) that the folder tree shows: folders,
// and symbolic links that lead to a folder; hidden ones (name beginning with ".") left out.
// A link that leads nowhere (a missing target, a loop) is no folder. Siblings stand in name
// order (SortInNameOrder). A folder that cannot be read gives the children read before the
// failure and its error. Touches no shared state, so it may run on any thread.
ChildFolders ListChildFolders(const QByteArray& folder);

// Walks the folder tree below root, fully expanded, numbering its nodes in order: node 0 is
// root, and every node is directly followed by the nodes below it (pre-order), each node's
// children as ListChildFolders gives them. A link to a folder is a node like a folder, and the
// folders below the one it leads to are nodes below it. Each real folder (its device and
// inode) is entered at most once: a node whose folder was entered before (a link back up, a
// second link to one folder, a folder already reached through a link) keeps its number but
// is neither visited nor expanded, so the walk cannot loop and no folder is reached twice. A
// folder that cannot be read is visited, without nodes below it. The walk never fails.
// visit gets each node it enters, with its path and number, as soon as the node is numbered,
// and the system's error number when its folder could not be read (else 0); when it says
// false, the walk ends there. eachEntry, when given, gets every entry of the node's folder
// before its visit (hidden ones too, in the folder's own order), so that a caller can gather
// what else the folder holds without reading it again.
using FolderTreeVisit = std::function<bool(const NativePath& path, std::size_t nodeNumber, int readError)>;
using FolderEntryVisit = std::function<void(const DirectoryEntries& entries, const dirent& entry)>;
void WalkFolderTree(const NativePath& root, const FolderTreeVisit& visit, const FolderEntryVisit& eachEntry = {});

}  // namespace velto
