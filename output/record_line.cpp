#include "output/record_line.h"

#include "output/field_format.h"
#include "output/gps_position.h"
#include "output/time_stamp.h"

namespace velto {

namespace {

// What a column puts in the line: a value found in the photograph or a text made for the
// field, between quotes, or a text that its formatting function made a whole field of. An
// empty part is an empty field.
struct FieldPart {
    QStringView value;  // when the text is null
    QString text;
    bool quoted = false;

    void appendTo(LineCharacters& line) const
    {
        const QStringView shown = text.isNull() ? value : QStringView(text);
        if (quoted)
            AppendQuoted(line, shown);
        else
            line.append(shown.data(), shown.size());
    }
};

FieldPart Quoted(QStringView value)
{
    return {value, {}, true};
}

FieldPart FoundValue(const QString& value)
{
    return value.isEmpty() ? FieldPart{} : Quoted(value);
}

// A text made for the field; quoted only when it is not empty, as a found value.
FieldPart Formatted(QString text, bool quoted = false)
{
    const bool withQuotes = quoted && !text.isEmpty();
    return {{}, std::move(text), withQuotes};
}

FieldPart FieldOf(Column column, const ExifValues& values, const LineFormat& format, const FileColumns& file)
{
    switch (column) {
    case Column::Title: return FoundValue(values.Title);
    case Column::CameraModel: return FoundValue(values.Model);
    case Column::Author: return FoundValue(values.Author);
    case Column::ShootingDate:
        if (values.ShootingDate.isEmpty())
            return {};
        return format.dateSlash ? Formatted(FormatExifDate(values.ShootingDate, true)) : Quoted(values.ShootingDate);
    case Column::ShootingPlace:
        return Formatted(PlaceField(values, format.splitLatitudeLongitude, format.locale.decimalSeparator));
    case Column::PlaceName: return Formatted(PlaceNameOf(values), true);
    case Column::Folder: return Quoted(file.FolderText);
    case Column::FileName: return Quoted(file.FileName);
    case Column::TimeStamp: return Formatted(FormatTimeStamp(file.lastWriteTime, format.locale), true);
    }
    return {};
}

}  // namespace

QString BuildRecordLine(const ExifValues& values, const LineFormat& format, const FileColumns& file)
{
    if (!values.RecordFound)
        return {};

    // The line is put together in memory on the stack and made a QString once: no field
    // takes memory of its own but the date with slashes, the place and the time stamp.
    LineCharacters line;
    bool first = true;
    for (const Column column : format.columns) {
        if (!first)
            line.append(QLatin1Char(','));
        first = false;
        FieldOf(column, values, format, file).appendTo(line);
    }
    return QString(line.constData(), line.size());
}

}  // namespace velto
