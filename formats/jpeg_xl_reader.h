#pragma once

#include "formats/tiff_block.h"
#include "platform/read_only_stream.h"

#include <optional>

namespace velto {

// The TIFF block of a JPEG XL file: the payload of the first top-level "Exif" box. None for
// a bare codestream (no signature box), a file without an "Exif" box (a Brotli-compressed
// "brob" box is not read), or when a box does not fit the file or the payload's offset
// points past its end.
std::optional<TiffBlock> FindJpegXlExifBlock(ReadOnlyStream& file);

}  // namespace velto
