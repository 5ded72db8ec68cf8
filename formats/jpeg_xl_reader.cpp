/*
 * Finds the Exif and XMP boxes of a JPEG XL container among its top-level boxes, starting behind
 * the 12-byte signature box, which neither search checks itself.
 */
#include "formats/jpeg_xl_reader.h"

#include "formats/iso_boxes.h"
#include "formats/signature.h"

namespace velto {

namespace {

constexpr std::uint8_t kSignatureBox[] = {0x00, 0x00, 0x00, 0x0C, 0x4A, 0x58, 0x4C, 0x20, 0x0D, 0x0A, 0x87, 0x0A};

}  // namespace

bool HasJpegXlSignature(ReadOnlyStream& file)
{
    return HasBytesAt(file, 0, kSignatureBox);
}

std::optional<TiffBlock> FindJpegXlExifBlock(ReadOnlyStream& file, DamageKind& damage)
{
    IsoBoxes top(file, sizeof kSignatureBox, file.size());
    const std::optional<IsoBox> exif = top.find(FourCc("Exif"));
    if (!exif) {
        damage = top.damage();
        return std::nullopt;
    }
    // The extent leaves out the box header: a box at 12 of size 100 with an 8-byte header gives
    // offset 20 and length 92.
    return BlockOfExifPayload(file, {{exif->contentStart, exif->end - exif->contentStart}}, damage);
}

std::optional<ExifValues> ReadJpegXlPhotograph(PhotoReading& photograph)
{
    return ReadTiffBlock(photograph, FindJpegXlExifBlock(photograph.file, photograph.damage));
}

MetadataPlaces FindJpegXlMetadata(PhotoReading& photograph)
{
    MetadataPlaces places;
    IsoBoxes top(photograph.file, sizeof kSignatureBox, photograph.file.size());
    // A damaged box in front ends the search with no place, and photograph.damage stays as it was.
    if (const std::optional<IsoBox> xml = top.find(FourCc("xml ")))
        places.xmp.push_back({xml->contentStart, xml->end - xml->contentStart});
    return places;
}

}  // namespace velto
