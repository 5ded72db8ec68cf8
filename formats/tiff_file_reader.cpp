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

}  // namespace velto
