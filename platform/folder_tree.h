#pragma once

#include "platform/native_path.h"

#include <vector>

namespace velto {

// A folder as the folder tree shows it below its parent.
struct ChildFolder {
    NativePath name;  // the name alone, without the parent's path
    bool expandable;  // a plain folder; a symbolic link is shown but never expanded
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

// The folder tree below root, fully expanded, as the paths of its numbered nodes: node 0 is
// root, and every node is directly followed by the nodes below it (pre-order), each node's
// children as ListChildFolders gives them. Links are nodes that are never expanded, so the
// walk cannot loop and no folder is reached twice. A folder that cannot be read is a node
// without nodes below it. The walk never fails.
std::vector<NativePath> ExpandFolderTree(const NativePath& root);

}  // namespace velto
