#pragma once

#include <QByteArray>

namespace velto {

// The user's home folder as the system names it (its bytes): $HOME, else the account's.
QByteArray HomeFolder();

}  // namespace velto
