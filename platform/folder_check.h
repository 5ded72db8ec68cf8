#pragma once

#include <QByteArray>

namespace velto {

// Whether the path (its bytes) names an existing directory, through symbolic links.
bool IsExistingFolder(const QByteArray& path);

// Whether the path (its bytes) names an existing directory that is no symbolic link: a folder
// whose contents belong to the tree it stands in.
bool IsPlainFolder(const QByteArray& path);

}  // namespace velto
