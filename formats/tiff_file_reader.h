#pragma once

#include "platform/photo_formats.h"
#include "platform/read_only_stream.h"

namespace velto {

// Whether a file of the TIFF family is its own TIFF block: it begins with "II" or "MM" and
// the 16-bit number 42 in that byte order; an ORF file may have 0x4F52 or 0x5352 instead
// (Olympus), an RW2, RWL or RAW file 0x0055 (Panasonic). Anything else, BigTIFF's 43
// included, is not read.
bool HasTiffSignature(ReadOnlyStream& file, PhotoFormat format);

}  // namespace velto
