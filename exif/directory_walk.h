#pragma once

#include "exif/byte_order.h"
#include "exif/exif_values.h"
#include "exif/exif_wanted.h"

#include <cstdint>
#include <span>

namespace velto {

// Reads one photograph's TIFF header and its IFD0, Exif and GPS directories, and gives the
// wanted values found there. The file stands on the TIFF header, whose position is the base
// of every offset. A directory is read only while the one before it ended at or before
// SegmentEnd: in a JPEG file the end of the APP1 segment (or the 64 KiB limit, when that
// comes first), in a TIFF block of any other format the block's length. Damaged data never
// fails the call: it only leaves values empty.
ExifValues ReadExifRecord(FileOrderReader& file, std::int64_t SegmentEnd, const ExifWanted& wanted);

// The same for a photograph whose directories stand in TIFF blocks of their own, a fixed list
// (a CR3 file: the main directory, then the Exif directory, then the GPS directory): the
// IFD0 of each block in turn, read through stream attached to the block, its pointer tags
// passed over. The next block's directory is read only while the one before ended within its
// own block. blocks holds at least one block.
ExifValues ReadExifRecordOfBlocks(ReadOnlyStream& stream, std::span<ByteSource* const> blocks,
                                  const ExifWanted& wanted);

}  // namespace velto
