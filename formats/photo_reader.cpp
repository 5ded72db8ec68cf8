#include "formats/photo_reader.h"

#include "formats/format_table.h"

namespace velto {

std::optional<ExifValues> PhotoReader::read(ByteSource& photograph, QByteArrayView name, DamageKind& damage)
{
    const FormatRow& jpeg = FormatTable().front();
    const FormatRow* named = FormatRowOfName(name);
    const FormatRow& row = named ? *named : jpeg;
    file_.attach(photograph, row.firstBlock);
    PhotoReading reading{file_, inner_, wanted_};
    std::optional<ExifValues> values;
    // Cameras save JPEG files under raw names too.
    if (&row != &jpeg && jpeg.hasSignature(file_))
        values = jpeg.read(reading);
    else if (row.hasSignature(file_))
        values = row.read(reading);
    else
        reading.damage = file_.size() == 0 ? DamageKind::EmptyFile : DamageKind::NotItsFormat;
    damage = reading.damage;
    return values;
}

}  // namespace velto
