#pragma once

#include "formats/photo_reading.h"
#include "formats/extent_source.h"
#include "exif/read_only_stream.h"

#include <optional>
#include <vector>

namespace velto {

// Where a TIFF block stands in its file: the pieces that form it, joined in order. Most
// formats keep the block in one piece; a HEIF item may spread it over several.
using TiffBlock = std::vector<FileExtent>;

// The TIFF block of an Exif payload as HEIF and JPEG XL keep it: a 32-bit big-endian number N,
// then N bytes, then the block, which runs to the payload's end. None, with damage set, when
// the payload is too short for N or the block would begin behind the payload's end.
std::optional<TiffBlock> BlockOfExifPayload(ReadOnlyStream& file, const TiffBlock& payload, DamageKind& damage);

// The values of a photograph whose format keeps its Exif data in one TIFF block: the block
// found, read through the photograph's inner stream in one go and walked. None without a block.
// A block that gives no record is looked at for damage (TiffHeaderDamage).
std::optional<ExifValues> ReadTiffBlock(PhotoReading& photograph, const std::optional<TiffBlock>& block);

// Why a TIFF block that gave no record is damaged: it runs past the end of its stream (cut
// short), or its header is no TIFF header ("II" or "MM" and the first directory's offset) that
// leads to a directory inside the block. None for a block whose header is sound: it simply
// holds none of the values wanted. header and blockEnd are positions in the stream.
DamageKind TiffHeaderDamage(ReadOnlyStream& stream, std::int64_t header, std::int64_t blockEnd);

// A chunk's data as PNG and WebP keep the block: without the leading "Exif\0\0" that some
// writers put in front of it.
TiffBlock WithoutExifIdentifier(ReadOnlyStream& file, FileExtent data);

}  // namespace velto
