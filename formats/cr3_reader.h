#pragma once

#include "formats/photo_reading.h"
#include "formats/extent_source.h"
#include "exif/read_only_stream.h"

#include <vector>

namespace velto {

// The TIFF blocks of a Canon CR3 file: the contents of the first "CMT1", "CMT2" and "CMT4"
// boxes (the main, the Exif and the GPS directory), those present, in that order, from
// Canon's "uuid" box in the first top-level "moov" box of a file that begins with an "ftyp"
// box. Empty when it has none of them, and, with damage set, when a box on the way does not
// fit its parent.
std::vector<FileExtent> FindCr3Blocks(ReadOnlyStream& file, DamageKind& damage);

// The values of a CR3 file: its blocks' directories, walked one after another.
std::optional<ExifValues> ReadCr3Photograph(PhotoReading& photograph);

// Where a CR3 file keeps its XMP packet: the content, behind its id, of the first top-level
// "uuid" box with the id be7acfcb-97a9-42e8-9c71-999491e3afac. CR3 files keep no IPTC records
// there.
MetadataPlaces FindCr3Metadata(PhotoReading& photograph);

}  // namespace velto
