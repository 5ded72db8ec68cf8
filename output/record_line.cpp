#include "output/record_line.h"

#include "output/field_format.h"
#include "output/time_stamp.h"

#include <QVarLengthArray>

#include <algorithm>

namespace velto {

namespace {

// The order in which a name is tested against the key prefixes.
constexpr Column kFieldOrder[] = {
    Column::Title,  Column::CameraModel, Column::Author,   Column::ShootingDate,
    Column::ShootingPlace, Column::Folder, Column::FileName, Column::TimeStamp,
};

// What a column puts in the line: a value found in the photograph or a text made for the
// field, between quotes, or a text that its formatting function made a whole field of. An
// empty part is an empty field.
struct FieldPart {
    QStringView value;  // when the text is null
    QString text;
    bool quoted = false;

    QStringView shown() const { return text.isNull() ? value : QStringView(text); }
    qsizetype length() const { return quoted ? QuotedLength(shown()) : shown().size(); }
    void appendTo(QString& line) const
    {
        if (quoted)
            AppendQuoted(line, shown());
        else
            line += shown();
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
    case Column::Folder: return Quoted(file.FolderText);
    case Column::FileName: return Quoted(file.FileName);
    case Column::TimeStamp: return Formatted(FormatTimeStamp(file.lastWriteTime, format.locale), true);
    }
    return {};
}

}  // namespace

LinePlan::LinePlan(const QStringList& selectedColumns)
{
    for (const QString& name : selectedColumns) {
        std::vector<Column> fields;
        for (const Column column : kFieldOrder) {
            if (BeginsWithKeyPrefix(name, ColumnCatalogue()[static_cast<std::size_t>(column)].keyPrefix))
                fields.push_back(column);
        }
        positions_.push_back(std::move(fields));
    }
}

QString BuildRecordLine(const ExifValues& values, const LineFormat& format, const FileColumns& file)
{
    if (!values.RecordFound)
        return {};

    // Each field is worked out first, so that the line is put together in one piece of
    // memory of its final size, without a text of its own for every field.
    QVarLengthArray<FieldPart, 9> parts;
    qsizetype length = 0;
    for (const std::vector<Column>& fields : format.plan.positions()) {
        for (const Column column : fields) {
            parts.append(FieldOf(column, values, format, file));
            length += parts.back().length();
        }
        length += 1;
    }
    QString line;
    line.reserve(std::max<qsizetype>(length - 1, 0));
    const FieldPart* part = parts.begin();
    bool first = true;
    for (const std::vector<Column>& fields : format.plan.positions()) {
        if (!first)
            line += QLatin1Char(',');
        first = false;
        for (std::size_t i = 0; i < fields.size(); ++i)
            (part++)->appendTo(line);
    }
    return line;
}

}  // namespace velto
