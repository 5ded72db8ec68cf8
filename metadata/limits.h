#pragma once

#include <QtGlobal>

namespace velto {

// An XMP packet larger than this, as stored or once inflated, is not read: no photo manager
// writes one, and the bound keeps a damaged or hostile file cheap.
inline constexpr qsizetype kMaxPacketBytes = 1024 * 1024;

// At most this many characters (code points) of an XMP value are kept.
inline constexpr qsizetype kMaxXmpValueCodePoints = 1024;

// At most this many bytes of an IPTC text are taken, as of an Exif text.
inline constexpr qsizetype kMaxIptcTextBytes = 1024;

}  // namespace velto
