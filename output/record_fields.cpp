#include "output/record_fields.h"

#include "output/field_format.h"
#include "output/time_stamp.h"

namespace velto {

RecordRow BuildRecordRow(const ExifValues& values, const LineFormat& format, const FileColumns& file)
{
    if (!values.RecordFound)
        return {};
    QString joined;
    const auto add = [&joined](const QString& text) {
        joined += text;
        joined += QChar();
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
        case Column::Folder: add(file.FolderText); break;
        case Column::FileName: add(file.FileName); break;
        case Column::TimeStamp: add(FormatTimeStamp(file.lastWriteTime, format.locale)); break;
        }
    }
    return {std::move(joined), file.lastWriteTime};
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
