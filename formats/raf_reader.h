#pragma once

#include "formats/photo_reading.h"
#include "formats/extent_source.h"
#include "exif/read_only_stream.h"

#include <optional>

namespace velto {

// Where a Fujifilm RAF file keeps its preview JPEG: the offset and the length that the
// big-endian numbers at bytes 84 and 88 give. None, with damage set (cut short), when the
// preview does not lie within the file.
std::optional<FileExtent> FindRafPreview(ReadOnlyStream& file, DamageKind& damage);

// Whether the file begins with "FUJIFILMCCD-RAW ".
bool HasRafSignature(ReadOnlyStream& file);

// The values of a RAF file: those of its preview, read by the JPEG rules as a file of its own.
std::optional<ExifValues> ReadRafPhotograph(PhotoReading& photograph);

// Where a RAF file keeps its XMP packet and IPTC records: in its preview, by the JPEG rules
// (FindJpegMetadata), the places counted from the start of the file.
MetadataPlaces FindRafMetadata(PhotoReading& photograph);

}  // namespace velto
