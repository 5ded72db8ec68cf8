#pragma once

#include "platform/extent_source.h"
#include "platform/read_only_stream.h"

#include <vector>

namespace velto {

// The TIFF blocks of a Canon CR3 file: the contents of the first "CMT1", "CMT2" and "CMT4"
// boxes (the main, the Exif and the GPS directory), those present, in that order, from
// Canon's "uuid" box in the first top-level "moov" box. Empty when the file does not begin
// with an "ftyp" box, has none of them, or when a box on the way does not fit its parent.
std::vector<FileExtent> FindCr3Blocks(ReadOnlyStream& file);

}  // namespace velto
