#pragma once

#include "formats/photo_reading.h"
#include "platform/extent_source.h"
#include "platform/read_only_stream.h"

#include <optional>
#include <vector>

namespace velto {

// Where a TIFF block stands in its file: the pieces that form it, joined in order. Most
// formats keep the block in one piece; a HEIF item may spread it over several.
using TiffBlock = std::vector<FileExtent>;

// The TIFF block of an Exif payload as HEIF and JPEG XL keep it: a 32-bit big-endian number N,
// then N bytes, then the block, which runs to the payload's end. None when the payload is too
// short for N or the block would begin behind the payload's end.
std::optional<TiffBlock> BlockOfExifPayload(ReadOnlyStream& file, const TiffBlock& payload);

// The values of a photograph whose format keeps its Exif data in one TIFF block: the block
// found, read through the photograph's inner stream in one go and walked. None without a block.
std::optional<ExifValues> ReadTiffBlock(PhotoReading& photograph, const std::optional<TiffBlock>& block);

// A chunk's data as PNG and WebP keep the block: without the leading "Exif\0\0" that some
// writers put in front of it.
TiffBlock WithoutExifIdentifier(ReadOnlyStream& file, FileExtent data);

}  // namespace velto
