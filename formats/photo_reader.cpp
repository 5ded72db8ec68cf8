/*
 * Matches a photograph's first bytes to a table row, lets that row's reader fill the values, then
 * has them completed from metadata beyond Exif when that is wanted. Both steps share one
 * PhotoReading, and so the same two streams.
 */
#include "formats/photo_reader.h"

namespace velto {

const FormatRow* PhotoReader::attach(ByteSource& photograph, const FormatRow& row, FirstBlock firstBlock)
{
    // The JPEG row is known by its place alone, so it must stay first in the table.
    const FormatRow& jpeg = FormatTable().front();
    file_.attach(photograph, firstBlock);
    // Cameras save JPEG files under raw names too.
    if (&row != &jpeg && jpeg.hasSignature(file_))
        return &jpeg;
    return row.hasSignature(file_) ? &row : nullptr;
}

std::optional<ExifValues> PhotoReader::read(ByteSource& photograph, const FormatRow& row, FirstBlock firstBlock,
                                            DamageKind& damage, const SidecarReader& sidecar)
{
    const FormatRow* matched = attach(photograph, row, firstBlock);
    PhotoReading reading{file_, inner_, wanted_};
    std::optional<ExifValues> values;
    if (matched)
        values = matched->read(reading);
    else
        reading.damage = file_.size() == 0 ? DamageKind::EmptyFile : DamageKind::NotItsFormat;
    if (wanted_.xmpIptc) {
        EmbeddedMetadata embedded(reading, matched ? matched->findMetadata : nullptr);
        FillTitleAndAuthor(values, wanted_.notWanted, sidecar, embedded);
    }
    // Assigned on every call, so a photograph without damage resets the caller's variable to None.
    damage = reading.damage;
    return values;
}

}  // namespace velto
