#include "formats/tiff_file_reader.h"

#include "exif/byte_order.h"

#include <cstdint>

namespace velto {

namespace {

constexpr std::uint16_t kTiffNumber = 42;
constexpr std::uint16_t kOlympusNumbers[] = {0x4F52, 0x5352};
constexpr std::uint16_t kPanasonicNumber = 0x0055;

}  // namespace

bool HasTiffSignature(ReadOnlyStream& file, PhotoFormat format)
{
    std::uint8_t header[4];
    file.seek(0);
    file.read(header, sizeof header);
    const bool intel = header[0] == 'I' && header[1] == 'I';
    const bool motorola = header[0] == 'M' && header[1] == 'M';
    if (!intel && !motorola)
        return false;
    const auto number = static_cast<std::uint16_t>(FromFileOrder(header + 2, 2, intel));
    switch (format) {
    case PhotoFormat::OlympusRaw:
        return number == kTiffNumber || number == kOlympusNumbers[0] || number == kOlympusNumbers[1];
    case PhotoFormat::PanasonicRaw:
        return number == kTiffNumber || number == kPanasonicNumber;
    default:
        return number == kTiffNumber;
    }
}

}  // namespace velto
