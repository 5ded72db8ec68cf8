#pragma once

#include <QIcon>

namespace velto {

// The picture of the save button: a floppy disk, drawn rather than scaled from a small bitmap,
// so it stays sharp at every screen resolution.
QIcon SaveIcon();

}  // namespace velto
