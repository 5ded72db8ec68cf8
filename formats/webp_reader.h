#pragma once

#include "formats/tiff_block.h"
#include "exif/read_only_stream.h"

#include <optional>

namespace velto {

// The TIFF block of a WebP file: the data of the first "EXIF" chunk, without a leading
// "Exif\0\0". None when the file has no such chunk, and, with damage set (cut short), when
// a chunk does not fit the file.
std::optional<TiffBlock> FindWebPExifBlock(ReadOnlyStream& file, DamageKind& damage);

// Whether the file begins with "RIFF", a size and "WEBP".
bool HasWebPSignature(ReadOnlyStream& file);

// The values of a WebP file: those of its "EXIF" chunk's block.
std::optional<ExifValues> ReadWebPPhotograph(PhotoReading& photograph);

// Where a WebP file keeps its XMP packet: the data of the first "XMP " chunk, before a chunk
// that does not fit the file. WebP files keep no IPTC records.
MetadataPlaces FindWebPMetadata(PhotoReading& photograph);

}  // namespace velto
