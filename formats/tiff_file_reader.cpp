#include "formats/tiff_file_reader.h"

#include "exif/byte_order.h"
#include "exif/directory_walk.h"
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
constexpr std::int64_t kEntrySize = 12;

// The 16-bit number behind "II" or "MM", in that byte order; none behind any other mark.
std::optional<std::uint16_t> HeaderNumber(ReadOnlyStream& file)
{
    std::uint8_t header[4];
    file.seek(0);
    file.read(header, sizeof header);
    const bool intel = header[0] == 'I' && header[1] == 'I';
    const bool motorola = header[0] == 'M' && header[1] == 'M';
    if (!intel && !motorola)
        return std::nullopt;
    return static_cast<std::uint16_t>(FromFileOrder(header + 2, 2, intel));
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
    FileOrderReader file(stream);
    std::uint8_t order[2];
    stream.seek(0);
    stream.read(order, 2);
    file.LittleEndianFile = order[0] == 'I' && order[1] == 'I';
    file.moveBy(2);  // the header number, checked by the signature
    const std::int64_t ifd0 = file.readUnsigned32();
    file.seek(ifd0);
    const std::uint16_t entryCount = file.read16();
    bool xmpSeen = false;
    bool iptcSeen = false;
    for (std::int64_t entry = 0; entry < entryCount && !(xmpSeen && iptcSeen); ++entry) {
        file.seek(ifd0 + 2 + entry * kEntrySize);
        const std::uint16_t tag = file.read16();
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
    }
    return places;
}

}  // namespace velto
