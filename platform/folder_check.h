#pragma once

#include <QString>

namespace velto {

// Whether the path names an existing directory, through symbolic links.
bool IsExistingFolder(const QString& path);

// Whether the path names an existing directory that is no symbolic link: a folder whose
// contents belong to the tree it stands in.
bool IsPlainFolder(const QString& path);

}  // namespace velto
