#include "output/record_line.h"

#include "output/field_format.h"
#include "output/time_stamp.h"

#include <QVarLengthArray>

namespace velto {

namespace {

// The order in which a name is tested against the key prefixes.
constexpr Column kFieldOrder[] = {
    Column::Title,  Column::CameraModel, Column::Author,   Column::ShootingDate,
    Column::ShootingPlace, Column::Folder, Column::FileName, Column::TimeStamp,
};

// A found text between quotes; a text that was not found stays an empty field.
QString ValueField(const QString& value)
{
    return value.isEmpty() ? QString() : QuoteField(value);
}

QString FieldText(Column column, const ExifValues& values, const LineFormat& format, const FileColumns& file)
{
    switch (column) {
    case Column::Title: return ValueField(values.Title);
    case Column::CameraModel: return ValueField(values.Model);
    case Column::Author: return ValueField(values.Author);
    case Column::ShootingDate:
        return values.ShootingDate.isEmpty() ? QString() : FormatExifDate(values.ShootingDate, format.dateSlash);
    case Column::ShootingPlace:
        return PlaceField(values, format.splitLatitudeLongitude, format.locale.decimalSeparator);
    case Column::Folder: return QuoteField(file.FolderText);
    case Column::FileName: return QuoteField(file.FileName);
    case Column::TimeStamp: return ValueField(FormatTimeStamp(file.lastWriteTime, format.locale));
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

    // Each position's text is made first, so that the line is put together in memory of its
    // final size: appended field by field, it would grow several times.
    QVarLengthArray<QString, 9> texts;
    qsizetype length = 0;
    for (const std::vector<Column>& fields : format.plan.positions()) {
        QString text;
        for (const Column column : fields)
            text += FieldText(column, values, format, file);
        length += text.size() + 1;
        texts.append(std::move(text));
    }
    QString line;
    line.reserve(length);
    for (const QString& text : texts) {
        if (&text != texts.begin())
            line += QLatin1Char(',');
        line += text;
    }
    return line;
}

}  // namespace velto
