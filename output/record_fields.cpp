/*
 * Turns one photograph's values into the joined text that a RecordRow keeps, and says what kind of
 * value each field of such a row holds. Both functions walk the columns in the same order, and
 * both give the place two fields when latitude and longitude are split. Entry i of the kinds thus
 * belongs to field i of the row, and a column that gains or loses a field must change in both.
 */
#include "output/record_fields.h"

#include "output/field_format.h"
#include "output/gps_position.h"
#include "output/time_stamp.h"

namespace velto {

RecordRow BuildRecordRow(const ExifValues& values, const LineFormat& format, const FileColumns& file)
{
    if (!values.RecordFound)
        return {};
    // Put together on the stack and made a QString once, as the line is: a QString grown by
    // appending keeps the room it grew into, half as much again as the row.
    LineCharacters joined;
    const auto add = [&joined](QStringView text) {
        joined.append(text.data(), text.size());
        // Even an empty text gets its U+0000, so a value that was not found still counts as a
        // field and those behind it keep their places.
        joined.append(QChar());
    };
    for (const Column column : format.columns) {
        switch (column) {
        case Column::Title: add(values.Title); break;
        case Column::CameraModel: add(values.Model); break;
        case Column::Author: add(values.Author); break;
        case Column::ShootingDate: add(ExifDateText(values.ShootingDate, format.dateSlash)); break;
        case Column::ShootingPlace: {
            const PlaceTexts place = PlaceFieldTexts(values, format.locale.decimalSeparator);
            if (format.splitLatitudeLongitude) {
                add(place.latitude);
                add(place.longitude);
            } else {
                add(place.latitude + place.longitude);
            }
            break;
        }
        case Column::PlaceName: add(PlaceNameOf(values)); break;
        case Column::Folder: add(file.FolderText); break;
        case Column::FileName: add(file.FileName); break;
        case Column::TimeStamp: add(FormatTimeStamp(file.lastWriteTime, format.locale)); break;
        }
    }
    // The time goes along as it was read, since the workbook's date cell is made from it.
    return {QString(joined.constData(), joined.size()), file.lastWriteTime};
}

std::vector<FieldKind> RowFieldKinds(const std::vector<Column>& columns, bool splitLatitudeLongitude)
{
    std::vector<FieldKind> kinds;
    for (const Column column : columns) {
        if (column == Column::ShootingDate)
            kinds.push_back(FieldKind::ShootingDate);
        else if (column == Column::TimeStamp)
            kinds.push_back(FieldKind::TimeStamp);
        else if (column == Column::ShootingPlace && splitLatitudeLongitude)
            kinds.insert(kinds.end(), 2, FieldKind::Text);
        else
            kinds.push_back(FieldKind::Text);
    }
    return kinds;
}

}  // namespace velto
