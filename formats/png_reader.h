#pragma once

#include "formats/tiff_block.h"
#include "exif/read_only_stream.h"

#include <optional>

namespace velto {

// The TIFF block of a PNG file: the data of the first "eXIf" chunk, before or after the image
// data, without a leading "Exif\0\0". None when "IEND" comes first; and, with damage set
// (cut short), when the file ends before "IEND" or a chunk does not fit the file. Exif kept
// in text chunks is not read.
std::optional<TiffBlock> FindPngExifBlock(ReadOnlyStream& file, DamageKind& damage);

// Whether the file begins with the PNG signature.
bool HasPngSignature(ReadOnlyStream& file);

// The values of a PNG file: those of its "eXIf" chunk's block.
std::optional<ExifValues> ReadPngPhotograph(PhotoReading& photograph);

// Where a PNG file keeps its XMP packet: the data of the first "iTXt" chunk whose keyword is
// "XML:com.adobe.xmp", before "IEND" and before a chunk that does not fit the file. PNG files
// keep no IPTC records there.
MetadataPlaces FindPngMetadata(PhotoReading& photograph);

}  // namespace velto
