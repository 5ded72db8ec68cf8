#pragma once

#include "exif/read_only_stream.h"
#include "files/byte_source.h"
#include "formats/extent_source.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace velto {

// The largest embedded thumbnail taken: a camera's is a few kilobytes, and one that claims
// more is damaged or no thumbnail.
inline constexpr std::int64_t kLargestThumbnail = 256 * 1024;

// The JPEG thumbnail that a TIFF block's second directory (IFD1) points to, by its tags
// JPEGInterchangeFormat (0x0201, the offset from the TIFF header) and
// JPEGInterchangeFormatLength (0x0202). header and blockEnd are positions in the stream.
// None when there is no second directory or no such tags, or when the thumbnail does not lie
// within the block, is empty or longer than kLargestThumbnail, or does not begin as a JPEG
// file (FF D8).
std::optional<FileExtent> LocateTiffThumbnail(ReadOnlyStream& stream, std::int64_t header, std::int64_t blockEnd);

// The Exif thumbnail of the JPEG file that stream is attached to: the TIFF block of its first
// APP1 segment that begins "Exif", searched before the image data, and its IFD1. The extent
// is in the file.
std::optional<FileExtent> LocateJpegThumbnail(ReadOnlyStream& stream);

// The thumbnail that the photograph that stream is attached to carries: a JPEG file's Exif
// thumbnail; a RAF file's, in its preview JPEG; a file of the TIFF family's, which is its own
// TIFF block (an ORF or RW2 file too), through its IFD1. The extent is in the file. None for
// any other file.
std::optional<FileExtent> LocateEmbeddedThumbnail(ReadOnlyStream& stream);

// The bytes of the thumbnail that LocateEmbeddedThumbnail finds, themselves a small JPEG file;
// empty when there is none. Only the few places that lead to it and the thumbnail are read.
QByteArray ReadEmbeddedThumbnail(ByteSource& source);

}  // namespace velto
