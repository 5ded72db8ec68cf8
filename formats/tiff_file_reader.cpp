#include "formats/tiff_file_reader.h"

#include "exif/byte_order.h"
#include "exif/directory_entries.h"
#include "exif/directory_walk.h"
#include "exif/tiff_header.h"
#include "formats/tiff_block.h"

#include <cstdint>

namespace velto {

namespace {

constexpr std::uint16_t kTiffNumber = 42;
constexpr std::uint16_t kOlympusNumbers[] = {0x4F52, 0x5352};
constexpr std::uint16_t kPanasonicNumber = 0x0055;
constexpr std::uint16_t kXmpTag = 700;
constexpr std::uint16_t kIptcTag = 33723;
constexpr std::uint16_t kByteType = 1;
constexpr std::uint16_t kLongType = 4;
constexpr std::uint16_t kUndefinedType = 7;
constexpr std::int64_t kInlineValueBytes = 4;

// The 16-bit number behind "II" or "MM", in that byte order; none behind any other mark.
std::optional<std::uint16_t> HeaderNumber(ReadOnlyStream& file)
{
    const TiffHeader header = ReadTiffHeader(file, 0);
    if (header.mark == ByteOrderMark::None)
        return std::nullopt;
    return header.number;
}

// Where the value of the entry whose count field the reader stands on lies: unitBytes for each
// of count units, in the entry itself when they fit in 4 bytes, else where its offset points.
// Nothing when the value does not lie within the file.
std::optional<FileExtent> EntryValue(FileOrderReader& entry, std::int64_t unitBytes, std::int64_t fileSize)
{
    const std::int64_t length = std::int64_t{entry.readUnsigned32()} * unitBytes;
    const std::int64_t offset = length <= kInlineValueBytes ? entry.position() : std::int64_t{entry.readUnsigned32()};
    if (length > fileSize || offset > fileSize - length)
        return std::nullopt;
    return FileExtent{offset, length};
}

void PutPlace(std::vector<FileExtent>& place, const std::optional<FileExtent>& value)
{
    if (value)
        place.push_back(*value);
}

}  // namespace

bool HasTiffSignature(ReadOnlyStream& file)
{
    return HeaderNumber(file) == kTiffNumber;
}

bool HasOlympusRawSignature(ReadOnlyStream& file)
{
    const std::optional<std::uint16_t> number = HeaderNumber(file);
    return number == kTiffNumber || number == kOlympusNumbers[0] || number == kOlympusNumbers[1];
}

bool HasPanasonicRawSignature(ReadOnlyStream& file)
{
    const std::optional<std::uint16_t> number = HeaderNumber(file);
    return number == kTiffNumber || number == kPanasonicNumber;
}

std::optional<ExifValues> ReadTiffPhotograph(PhotoReading& photograph)
{
    photograph.file.seek(0);
    FileOrderReader file(photograph.file);
    ExifValues values = ReadExifRecord(file, photograph.file.size(), photograph.wanted);
    if (!values.RecordFound)
        photograph.damage = TiffHeaderDamage(photograph.file, 0, photograph.file.size());
    return values;
}

MetadataPlaces FindTiffMetadata(PhotoReading& photograph)
{
    MetadataPlaces places;
    ReadOnlyStream& stream = photograph.file;
    const TiffHeader header = ReadTiffHeader(stream, 0);  // its number checked by the signature
    FileOrderReader file(stream);
    file.LittleEndianFile = header.littleEndian();
    bool xmpSeen = false;
    bool iptcSeen = false;
    ForEachDirectoryEntry(file, header.firstDirectory, [&](std::uint16_t tag) {
        const std::uint16_t type = file.read16();
        if (tag == kXmpTag && !xmpSeen) {
            xmpSeen = true;
            if (type == kByteType || type == kUndefinedType)
                PutPlace(places.xmp, EntryValue(file, 1, stream.size()));
        } else if (tag == kIptcTag && !iptcSeen) {
            iptcSeen = true;
            if (type == kByteType || type == kUndefinedType || type == kLongType)
                PutPlace(places.iptc, EntryValue(file, type == kLongType ? 4 : 1, stream.size()));
        }
        return !(xmpSeen && iptcSeen);
    });
    return places;
}

}  // namespace velto
