#pragma once

#include <QString>
#include <QStringList>

namespace velto {

// The folder tree below root, fully expanded, as the paths of its numbered nodes: node 0 is
// root, and every node is directly followed by the nodes below it (pre-order). Siblings stand
// in SortNamesIgnoringCase order. Only folders are nodes; hidden folders (name beginning with
// ".") are left out with everything below them.
//
// A symbolic link that leads to a folder, or that leads nowhere, is a node too, but it is
// never expanded, so the walk cannot loop and no folder is reached twice. A folder that
// cannot be read is a node without nodes below it. The walk never fails.
QStringList ExpandFolderTree(const QString& root);

}  // namespace velto
