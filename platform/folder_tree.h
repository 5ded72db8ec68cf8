#pragma once

#include "platform/native_path.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace velto {

// A folder as the folder tree shows it below its parent.
struct ChildFolder {
    NativePath name;    // the name alone, without the parent's path
    bool expandable;    // a plain folder: the walk of a run goes into it, never into a link
    bool opensInTree;   // a plain folder or a symbolic link to one: the tree shows what is below
};

struct ChildFolders {
    std::vector<ChildFolder> children;  // in sibling order
    int error = 0;  // the system's error number when the folder could not be read, else 0
};

// The folders directly below folder (given by its bytes) that the folder tree shows: folders,
// and symbolic links that lead to a folder or lead nowhere (a missing target, a loop); hidden
// ones (name beginning with ".") left out. Siblings stand in name order (SortInNameOrder).
// A folder that cannot be read gives the children read before the failure and its error.
// Touches no shared state, so it may run on any thread.
ChildFolders ListChildFolders(const QByteArray& folder);

// Walks the folder tree below root, fully expanded, visiting its nodes in their numbered
// order: node 0 is root, and every node is directly followed by the nodes below it
// (pre-order), each node's children as ListChildFolders gives them. Links are nodes that are
// never expanded, so the walk cannot loop and no folder is reached twice. A folder that cannot
// be read is a node without nodes below it. The walk never fails.
// visit gets each node's path and number as soon as the node is numbered; when it says
// false, the walk ends there.
void WalkFolderTree(const NativePath& root,
                    const std::function<bool(const NativePath& path, std::size_t nodeNumber)>& visit);

}  // namespace velto
