#include "formats/photo_reader.h"

#include "formats/format_table.h"

namespace velto {

std::optional<ExifValues> PhotoReader::read(ByteSource& photograph, QByteArrayView name)
{
    const FormatRow& jpeg = FormatTable().front();
    const FormatRow* named = FormatRowOfName(name);
    const FormatRow& row = named ? *named : jpeg;
    file_.attach(photograph, row.firstBlock);
    PhotoReading reading{file_, inner_, wanted_};
    // Cameras save JPEG files under raw names too.
    if (&row != &jpeg && jpeg.hasSignature(file_))
        return jpeg.read(reading);
    if (!row.hasSignature(file_))
        return std::nullopt;
    return row.read(reading);
}

}  // namespace velto
