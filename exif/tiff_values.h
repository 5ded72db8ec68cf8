#pragma once

#include "exif/byte_order.h"

#include <QString>

#include <cstdint>

namespace velto {

// Readers of one directory entry's value. Each expects the stream to stand where its comment
// says and leaves it behind the last byte it read. TiffBase is the position of the TIFF
// header, from which the offsets in entries count. A single-byte text (the user comment
// included, whatever its character code) is read as UTF-8 when it holds bytes beyond ASCII
// that are strictly valid UTF-8, and as code page 932 otherwise. A length cap never cuts a
// character in two: a UTF-8 character that it would cut is left out whole, before the
// UTF-8 check, and so is the first half of a UTF-16 surrogate pair.

// The user comment's text: the stream stands on the entry's value field. A value longer than
// 8 bytes has its 8-byte character-code field passed over; at most 1023 bytes are taken.
QString ReadAsciiValue(FileOrderReader& file, std::uint32_t count, std::int64_t TiffBase);

// A single-byte text: the stream stands on the entry's type field. Takes up to count bytes
// (at most 1024), ending at the first zero byte, so a count that leaves out the terminating
// zero keeps the last character. The result is trimmed.
QString ReadSingleByteText(FileOrderReader& file, std::int64_t TiffBase);

// A UTF-16 text of the Windows tags, least significant byte first whatever the file's byte
// order: the stream stands on the entry's type field. Takes up to count bytes (at most 1024).
// The result is trimmed.
QString ReadUtf16Text(FileOrderReader& file, std::int64_t TiffBase);

}  // namespace velto
