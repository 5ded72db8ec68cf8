#pragma once

#include <QByteArray>

namespace velto {

// Whether the path (its bytes) names an existing directory, through symbolic links.
bool IsExistingFolder(const QByteArray& path);

}  // namespace velto
