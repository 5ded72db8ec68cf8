#pragma once

#include "formats/tiff_block.h"
#include "exif/read_only_stream.h"

#include <optional>

namespace velto {

// The TIFF block of a JPEG XL file: the payload of the first top-level "Exif" box. None for
// a file without an "Exif" box (a Brotli-compressed
// "brob" box is not read), and, with damage set, when a box does not fit the file or the
// payload's offset points past its end.
std::optional<TiffBlock> FindJpegXlExifBlock(ReadOnlyStream& file, DamageKind& damage);

// Whether the file begins with the JPEG XL signature box (a bare codestream does not).
bool HasJpegXlSignature(ReadOnlyStream& file);

// The values of a JPEG XL file: those of its "Exif" box's block.
std::optional<ExifValues> ReadJpegXlPhotograph(PhotoReading& photograph);

// Where a JPEG XL file keeps its XMP packet: the content of the first top-level "xml " box (a
// Brotli-compressed "brob" box is not read). JPEG XL files keep no IPTC records.
MetadataPlaces FindJpegXlMetadata(PhotoReading& photograph);

}  // namespace velto
