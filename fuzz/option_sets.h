#pragma once

#include "options/column_options.h"

#include <QString>

#include <cstdint>
#include <iterator>
#include <vector>

namespace velto::fuzz {

// The column choices a fuzz input can pick: besides the catalogue order, each one leaves out
// a different part of the Exif reading (no Exif column at all, one column alone, reversed
// order, a column twice, the place after the title and the author).
inline std::vector<Column> ColumnChoice(std::uint8_t index)
{
    switch (index % 8) {
    case 0:
        return CatalogueColumns();
    case 1:
        return {Column::TimeStamp, Column::FileName, Column::Folder, Column::Author,
                Column::CameraModel, Column::ShootingPlace, Column::ShootingDate, Column::Title};
    case 2:
        // No Exif-based column: the TIFF data is not read.
        return {Column::Folder, Column::FileName, Column::TimeStamp};
    case 3:
        return {Column::CameraModel, Column::FileName};
    case 4:
        return {Column::ShootingPlace};
    case 5:
        return {Column::ShootingDate, Column::ShootingDate, Column::Title};
    case 6:
        return {Column::Author, Column::Title, Column::ShootingPlace};
    default:
        return {Column::Title, Column::ShootingDate, Column::CameraModel, Column::Author};
    }
}

// The option set that the last byte of a fuzz input picks. The last byte rather than the
// first, so that the input stays exactly one photograph (whose first bytes its reader
// examines first): bits 0-2 the columns, 3-4 DatePriority, 5 DateSlash,
// 6 splitLatitudeLongitude, 7 FullPathFolder.
inline ColumnOptions OptionsForByte(std::uint8_t choice)
{
    ColumnOptions options;
    options.SelectedColumns = ColumnChoice(choice & 7);
    options.DatePriority = static_cast<DatePriority>(((choice >> 3) & 3) % 3);
    options.DateSlash = (choice >> 5) & 1;
    options.splitLatitudeLongitude = (choice >> 6) & 1;
    options.FullPathFolder = (choice >> 7) & 1;
    return options;
}

// The option set of the third reading of every input: the one the last byte picks, with
// titles and authors beyond Exif.
inline ColumnOptions WithXmpIptc(ColumnOptions options)
{
    options.XmpIptc = true;
    return options;
}

inline std::uint8_t LastByte(const std::uint8_t* data, std::size_t size)
{
    return size == 0 ? 0 : data[size - 1];
}

// The file name, and so the reader, that the byte before the last picks: one name per reader
// (JPEG, TIFF, ORF, RW2, HEIF, CR3, JPEG XL, PNG, WebP, RAF). A JPEG file is read by the JPEG
// rules under any of them.
inline QString FileNameForByte(std::uint8_t choice)
{
    static const char* const names[] = {"IMG_0001.JPG",  "IMG_0001.TIF", "P1010001.ORF", "P1000001.RW2",
                                        "IMG_0001.HEIC", "IMG_0001.CR3", "IMG_0001.JXL", "IMG_0001.PNG",
                                        "IMG_0001.WEBP", "DSCF0001.RAF"};
    return QString::fromLatin1(names[choice % std::size(names)]);
}

inline std::uint8_t ByteBeforeLast(const std::uint8_t* data, std::size_t size)
{
    return size < 2 ? 0 : data[size - 2];
}

}  // namespace velto::fuzz
