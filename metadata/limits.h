#pragma once

#include <QtGlobal>

namespace velto {

// An XMP packet larger than this, as stored or once inflated, is not read: no photo manager
// writes one, and the bound keeps a damaged or hostile file cheap.
inline constexpr qsizetype kMaxPacketBytes = 1024 * 1024;

// At most this many characters (code points) of an XMP value are kept.
inline constexpr qsizetype kMaxXmpValueCodePoints = 1024;

// A PNG text chunk larger than this is not read: the packet in it is at most kMaxPacketBytes,
// and the keywords and language tags in front of it, and the overhead of zlib data that does
// not compress, take far less than the rest.
inline constexpr qsizetype kMaxXmpTextChunkBytes = kMaxPacketBytes + 64 * 1024;

// At most this many bytes of a photograph's IPTC records, or of the Photoshop resources that
// hold them, are read: real ones take a few kilobytes, and a damaged or hostile file stays
// cheap. A record or a resource block that this cuts off counts as one that does not fit.
inline constexpr qsizetype kMaxIptcBlockBytes = 1024 * 1024;

// At most this many bytes of an IPTC text are taken, as of an Exif text.
inline constexpr qsizetype kMaxIptcTextBytes = 1024;

}  // namespace velto
