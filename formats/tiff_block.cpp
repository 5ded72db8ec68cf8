/*
 * Turns the pieces of an Exif payload into a TIFF block, reads its values and explains why a block
 * gave no record. BlockOfExifPayload and WithoutExifIdentifier strip what stands in front of the
 * block, working on pieces of the file without copying the data. ReadTiffBlock then joins the
 * pieces behind the inner stream, so that the TIFF header stands at position 0, and turns to
 * TiffHeaderDamage only when the walk found no record.
 */
#include "formats/tiff_block.h"

#include "exif/byte_order.h"
#include "exif/directory_entries.h"
#include "exif/directory_walk.h"
#include "exif/tiff_header.h"
#include "formats/field_reader.h"

#include <cstring>

namespace velto {

namespace {

constexpr std::int64_t kOffsetFieldSize = 4;
constexpr std::uint8_t kExifIdentifier[] = {'E', 'x', 'i', 'f', 0, 0};

// The pieces without their first count bytes.
TiffBlock WithoutFront(const TiffBlock& pieces, std::int64_t count)
{
    TiffBlock rest;
    for (const FileExtent& piece : pieces) {
        // A piece used up exactly is dropped too, so no empty piece remains. Taking 4 bytes off
        // {100, 3} and {500, 10} drops the first and leaves {501, 9} of the second.
        if (count >= piece.length) {
            count -= piece.length;
            continue;
        }
        rest.push_back({piece.offset + count, piece.length - count});
        count = 0;
    }
    return rest;
}

}  // namespace

std::optional<TiffBlock> BlockOfExifPayload(ReadOnlyStream& file, const TiffBlock& payload, DamageKind& damage)
{
    ExtentSource source(file, payload);
    std::uint8_t field[kOffsetFieldSize];
    if (source.size() < kOffsetFieldSize || source.readAt(0, field, kOffsetFieldSize) != kOffsetFieldSize) {
        damage = DamageKind::BrokenExifHeader;
        return std::nullopt;
    }
    const auto offset = static_cast<std::int64_t>(BigEndianNumber(field, kOffsetFieldSize));
    // An offset that reaches exactly to the end passes and gives a block without pieces. In a
    // payload of 20 bytes, 6 drops the first 10 bytes, 16 leaves nothing and 17 is refused.
    if (offset > source.size() - kOffsetFieldSize) {
        damage = DamageKind::BrokenExifHeader;
        return std::nullopt;
    }
    return WithoutFront(payload, kOffsetFieldSize + offset);
}

std::optional<ExifValues> ReadTiffBlock(PhotoReading& photograph, const std::optional<TiffBlock>& block)
{
    if (!block)
        return std::nullopt;
    // A block that lies beyond what is in memory is read in one go.
    if (!block->empty())
        photograph.file.expectReadsUntil(block->back().offset + block->back().length);
    ExtentSource source(photograph.file, *block);
    photograph.inner.attach(source);
    photograph.inner.expectReadsUntil(photograph.inner.size());
    FileOrderReader file(photograph.inner);
    ExifValues values = ReadExifRecord(file, photograph.inner.size(), photograph.wanted);
    if (!values.RecordFound)
        photograph.damage = TiffHeaderDamage(photograph.inner, 0, photograph.inner.size());
    return values;
}

DamageKind TiffHeaderDamage(ReadOnlyStream& stream, std::int64_t header, std::int64_t blockEnd)
{
    // Comes before the header is looked at, so a block that runs past its stream counts as cut
    // short whatever its header says.
    if (blockEnd > stream.size())
        return DamageKind::CutShort;
    const TiffHeader tiff = ReadTiffHeader(stream, header);
    if (tiff.mark == ByteOrderMark::None)
        return DamageKind::BrokenExifHeader;
    const std::int64_t firstDirectory = tiff.firstDirectory;
    // The directory's offset counts from the TIFF header but blockEnd from the start of the
    // stream, hence the subtraction of header. The directory must begin behind the header and
    // leave room for its entry count.
    if (firstDirectory < kTiffHeaderSize || firstDirectory > blockEnd - header - kEntryCountSize)
        return DamageKind::BrokenExifHeader;
    return DamageKind::None;
}

TiffBlock WithoutExifIdentifier(ReadOnlyStream& file, FileExtent data)
{
    constexpr auto kIdentifierSize = static_cast<std::int64_t>(sizeof kExifIdentifier);
    std::uint8_t front[kIdentifierSize];
    file.seek(data.offset);
    file.read(front, sizeof front);
    // The length is tested as well, because the bytes read from shorter data may belong to what
    // follows it. With the identifier, {200, 30} becomes {206, 24}.
    if (data.length >= kIdentifierSize && std::memcmp(front, kExifIdentifier, sizeof front) == 0)
        return {{data.offset + kIdentifierSize, data.length - kIdentifierSize}};
    return {data};
}

}  // namespace velto
