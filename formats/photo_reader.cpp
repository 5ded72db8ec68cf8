#include "formats/photo_reader.h"

namespace velto {

const FormatRow* PhotoReader::attach(ByteSource& photograph, QByteArrayView name)
{
    const FormatRow& jpeg = FormatTable().front();
    const FormatRow& row = FormatRowReading(name);
    file_.attach(photograph, row.firstBlock);
    // Cameras save JPEG files under raw names too.
    if (&row != &jpeg && jpeg.hasSignature(file_))
        return &jpeg;
    return row.hasSignature(file_) ? &row : nullptr;
}

std::optional<ExifValues> PhotoReader::read(ByteSource& photograph, QByteArrayView name, DamageKind& damage,
                                            const SidecarReader& sidecar)
{
    const FormatRow* row = attach(photograph, name);
    PhotoReading reading{file_, inner_, wanted_};
    std::optional<ExifValues> values;
    if (row)
        values = row->read(reading);
    else
        reading.damage = file_.size() == 0 ? DamageKind::EmptyFile : DamageKind::NotItsFormat;
    if (wanted_.xmpIptc) {
        EmbeddedMetadata embedded(reading, row ? row->findMetadata : nullptr);
        FillTitleAndAuthor(values, wanted_.notWanted, sidecar, embedded);
    }
    damage = reading.damage;
    return values;
}

}  // namespace velto
