#pragma once

#include "formats/tiff_block.h"
#include "exif/read_only_stream.h"

#include <optional>

namespace velto {

// The TIFF block of a HEIF file (HEIC, AVIF), which begins with an "ftyp" box: the payload of
// the Exif item that the first top-level "meta" box names in its "iinf" box and places with
// its "iloc" box. None when the file has no "meta" box or no Exif item, or keeps the item
// in a way other than plain extents of this file; and, with damage set, when a box, a field
// or an extent does not fit where it stands.
std::optional<TiffBlock> FindHeifExifBlock(ReadOnlyStream& file, DamageKind& damage);

// The values of a HEIF file: those of its Exif item's block.
std::optional<ExifValues> ReadHeifPhotograph(PhotoReading& photograph);

// Where a HEIF file keeps its XMP packet: the payload of the first item that an item
// information entry of version 2 or 3 names with the item type "mime" and the content type
// "application/rdf+xml" (the text behind the item name), placed by "iloc" as the Exif item
// is. HEIF files keep no IPTC records.
MetadataPlaces FindHeifMetadata(PhotoReading& photograph);

}  // namespace velto
