#pragma once

#include "formats/photo_reading.h"
#include "exif/read_only_stream.h"

namespace velto {

// The signatures of the TIFF family, whose files are their own TIFF block: "II" or "MM" and
// the 16-bit number 42 in that byte order; an ORF file may have 0x4F52 or 0x5352 instead
// (Olympus), an RW2, RWL or RAW file 0x0055 (Panasonic). Anything else, BigTIFF's 43
// included, is not read.
bool HasTiffSignature(ReadOnlyStream& file);
bool HasOlympusRawSignature(ReadOnlyStream& file);
bool HasPanasonicRawSignature(ReadOnlyStream& file);

// The values of a file of the TIFF family: the whole file is the block, and the walk reads it
// where it stands, never all of it.
std::optional<ExifValues> ReadTiffPhotograph(PhotoReading& photograph);

// Where a file of the TIFF family keeps its XMP packet and IPTC records: the values of the
// IFD0 entries with tag 700 (XMP, of type BYTE or UNDEFINED) and tag 33723 (IPTC-NAA, of type
// UNDEFINED, BYTE or LONG, its count in units of its type), each when it lies within the file.
MetadataPlaces FindTiffMetadata(PhotoReading& photograph);

}  // namespace velto
