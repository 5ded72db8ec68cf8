/*
 * Finds the small JPEG picture in a photograph's Exif data and reads its bytes.
 * ReadEmbeddedThumbnail asks LocateEmbeddedThumbnail, which picks a route by the file's signature.
 * The JPEG route, and the RAF route through the preview JPEG, lead to LocateTiffThumbnail, where a
 * file of the TIFF family starts directly. Only an extent is passed back up, and the thumbnail's
 * bytes are read in the last step.
 */
#include "formats/exif_thumbnail.h"

#include "exif/byte_order.h"
#include "exif/directory_entries.h"
#include "exif/tiff_header.h"
#include "formats/jpeg_segments.h"
#include "formats/raf_reader.h"
#include "formats/segment_walk.h"
#include "formats/signature.h"
#include "formats/tiff_file_reader.h"

#include <algorithm>

namespace velto {

namespace {

constexpr std::uint16_t kThumbnailOffsetTag = 0x0201;
constexpr std::uint16_t kThumbnailLengthTag = 0x0202;
constexpr std::uint16_t kShortType = 3;
constexpr std::int64_t kCountFieldSize = 4;
constexpr std::int64_t kNextDirectoryFieldSize = 4;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kExifIdentifier[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint8_t kStartOfImage[] = {0xFF, 0xD8};

// A JPEG file's metadata segments stand before its image data, within its first 64 KiB or so.
constexpr JpegWalkRules kThumbnailWalkRules{
    .markers = MarkerReading::AsWritten, .lastHeaderPosition = 65536, .maxSegments = 64, .maxFillBytes = 64};

// These markers introduce the quantization and Huffman tables, the baseline and progressive frame
// headers and the restart interval. They lead into the image data, so meeting one ends the search.
bool IsImageDataMarker(const JpegSegment& segment)
{
    return segment.is(0xDB) || segment.is(0xC4) || segment.is(0xC0) || segment.is(0xC2) || segment.is(0xDD);
}

// A directory's position, from its offset behind the TIFF header, when its entry count lies
// within the block.
std::optional<std::int64_t> DirectoryAt(std::int64_t header, std::int64_t offset, std::int64_t blockEnd)
{
    // A smaller offset would point into the header itself. The same test refuses 0, by which TIFF
    // says that no further directory follows.
    if (offset < kTiffHeaderSize || header + offset + kEntryCountSize > blockEnd)
        return std::nullopt;
    return header + offset;
}

}  // namespace

std::optional<FileExtent> LocateTiffThumbnail(ReadOnlyStream& stream, std::int64_t header, std::int64_t blockEnd)
{
    // A block that claims to run past the stream is held to the stream's end, so the bounds tests
    // below cover both limits.
    blockEnd = std::min(blockEnd, stream.size());
    const TiffHeader tiff = ReadTiffHeader(stream, header);
    if (tiff.mark == ByteOrderMark::None)
        return std::nullopt;
    FileOrderReader file(stream);
    file.LittleEndianFile = tiff.littleEndian();
    const std::optional<std::int64_t> first = DirectoryAt(header, tiff.firstDirectory, blockEnd);
    if (!first)
        return std::nullopt;
    // The offset of the next directory stands behind the first one's entries.
    file.seek(*first);
    // A TIFF entry count takes 2 bytes and an entry 12, so a directory at 8 with 10 entries ends
    // at 8 + 2 + 120 = 130, where the next directory's offset stands.
    const std::int64_t firstEnd = *first + kEntryCountSize + file.read16() * kDirectoryEntrySize;
    if (firstEnd + kNextDirectoryFieldSize > blockEnd)
        return std::nullopt;
    file.seek(firstEnd);
    const std::optional<std::int64_t> second = DirectoryAt(header, file.readUnsigned32(), blockEnd);
    if (!second)
        return std::nullopt;

    // The value -1 marks a tag not met yet, since values read from the file are unsigned and
    // cannot be negative.
    std::int64_t offset = -1;
    std::int64_t length = -1;
    ForEachDirectoryEntry(file, *second, [&](std::uint16_t tag) {
        if (tag != kThumbnailOffsetTag && tag != kThumbnailLengthTag)
            return true;
        const std::uint16_t type = file.read16();
        file.moveBy(kCountFieldSize);
        // A SHORT fills only the first two bytes of the four-byte value field. Reading all four in
        // a big-endian file would give 65,536 times the value.
        const std::int64_t value = type == kShortType ? std::int64_t{file.read16()} : std::int64_t{file.readUnsigned32()};
        (tag == kThumbnailOffsetTag ? offset : length) = value;
        return offset < 0 || length < 0;
    });
    // Both values have at most 32 bits, so the 64-bit sum does not wrap. With the header at 12, an
    // offset of 500 and a length of 6000, the block must reach at least 6512.
    if (offset < 0 || length <= 0 || length > kLargestThumbnail || header + offset + length > blockEnd)
        return std::nullopt;
    const FileExtent thumbnail{header + offset, length};
    if (!HasBytesAt(stream, thumbnail.offset, kStartOfImage))
        return std::nullopt;
    return thumbnail;
}

std::optional<FileExtent> LocateJpegThumbnail(ReadOnlyStream& stream)
{
    JpegSegmentWalk walk(stream, kThumbnailWalkRules);
    if (!walk.startsWithImageMarker())
        return std::nullopt;
    while (const std::optional<JpegSegment> segment = walk.next()) {
        if (IsImageDataMarker(*segment))
            return std::nullopt;
        // APP1 segments carry XMP packets too, so the marker alone does not tell an Exif segment.
        if (!segment->is(kApp1) || !HasBytesAt(stream, segment->payload.offset, kExifIdentifier))
            continue;
        // TIFF offsets count from behind the six-byte identifier: a payload at 6 puts the header
        // at 12.
        const std::int64_t header = segment->payload.offset + static_cast<std::int64_t>(sizeof kExifIdentifier);
        const std::int64_t blockEnd = segment->payload.offset + segment->payload.length;
        stream.expectReadsUntil(blockEnd);
        return LocateTiffThumbnail(stream, header, blockEnd);
    }
    return std::nullopt;
}

std::optional<FileExtent> LocateEmbeddedThumbnail(ReadOnlyStream& stream)
{
    if (HasJpegSignature(stream))
        return LocateJpegThumbnail(stream);
    if (HasRafSignature(stream)) {
        DamageKind damage = DamageKind::None;
        const std::optional<FileExtent> preview = FindRafPreview(stream, damage);
        if (!preview)
            return std::nullopt;
        // The source keeps only a span over preview and reads through stream, so both must outlive
        // it.
        ExtentSource source(stream, {&*preview, 1});
        ReadOnlyStream inner;
        inner.attach(source);
        std::optional<FileExtent> thumbnail = LocateJpegThumbnail(inner);
        // The inner stream counts from the preview's first byte: a thumbnail at 500 in a preview
        // at 148 lies at 648 in the file.
        if (thumbnail)
            thumbnail->offset += preview->offset;
        return thumbnail;
    }
    if (HasTiffSignature(stream) || HasOlympusRawSignature(stream) || HasPanasonicRawSignature(stream))
        return LocateTiffThumbnail(stream, 0, stream.size());
    return std::nullopt;
}

QByteArray ReadEmbeddedThumbnail(ByteSource& source)
{
    ReadOnlyStream stream;
    stream.attach(source);
    const std::optional<FileExtent> thumbnail = LocateEmbeddedThumbnail(stream);
    if (!thumbnail)
        return {};
    QByteArray bytes(static_cast<qsizetype>(thumbnail->length), Qt::Uninitialized);
    stream.seek(thumbnail->offset);
    // The array starts uninitialized, so after a short read nothing of it is returned.
    if (stream.read(reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())) !=
        static_cast<std::size_t>(bytes.size()))
        return {};
    return bytes;
}

}  // namespace velto
