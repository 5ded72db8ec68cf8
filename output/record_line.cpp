#include "output/record_line.h"

#include "output/field_format.h"
#include "output/gps_position.h"
#include "output/time_stamp.h"

#include <optional>

namespace velto {

namespace {

// Notes where each field's value lies in the line, when the caller asks for it.
void NoteCell(RecordCells* cells, qsizetype start, qsizetype end)
{
    if (!cells || cells->count >= kMostFields)
        return;
    cells->spans[cells->count++] = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
}

void AppendField(LineCharacters& line, QStringView shown, bool quoted, RecordCells* cells)
{
    if (!quoted) {
        NoteCell(cells, line.size(), line.size() + shown.size());
        line.append(shown.data(), shown.size());
        return;
    }
    const qsizetype start = line.size() + 1 + (StartsLikeAFormula(shown) ? 1 : 0);
    AppendQuoted(line, shown);
    NoteCell(cells, start, line.size() - 1);
}

// What a column puts in the line: a value found in the photograph or a text made for the
// field, between quotes, or else an empty field; the place column, with latitude and
// longitude split, puts a second field behind the first.
struct FieldPart {
    QStringView value;  // when the text is null
    QString text;
    bool quoted = false;
    std::optional<QString> second = std::nullopt;  // quoted as the first

    void appendTo(LineCharacters& line, RecordCells* cells) const
    {
        AppendField(line, text.isNull() ? value : QStringView(text), quoted, cells);
        if (second) {
            line.append(QLatin1Char(','));
            AppendField(line, *second, quoted, cells);
        }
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
        return format.dateSlash ? Formatted(ExifDateText(values.ShootingDate, true), true) : Quoted(values.ShootingDate);
    case Column::ShootingPlace: {
        // As PlaceField writes it: a place is quoted even where its texts are empty.
        const std::optional<PlaceTexts> place = PlaceTextsOf(values, format.locale.decimalSeparator);
        if (!format.splitLatitudeLongitude)
            return place ? FieldPart{{}, place->latitude + place->longitude, true, {}} : FieldPart{};
        if (!place)
            return {{}, {}, false, QString()};
        return {{}, place->latitude, true, place->longitude};
    }
    case Column::PlaceName: return Formatted(PlaceNameOf(values), true);
    case Column::Folder: return Quoted(file.FolderText);
    case Column::FileName: return Quoted(file.FileName);
    case Column::TimeStamp: return Formatted(FormatTimeStamp(file.lastWriteTime, format.locale), true);
    }
    return {};
}

}  // namespace

QString BuildRecordLine(const ExifValues& values, const LineFormat& format, const FileColumns& file, RecordCells* cells)
{
    if (!values.RecordFound)
        return {};
    if (cells) {
        *cells = {};
        if (file.lastWriteTime)
            cells->lastWrite = file.lastWriteTime->secondsSinceEpoch;
    }

    // The line is put together in memory on the stack and made a QString once: no field
    // takes memory of its own but the date with slashes, the place and the time stamp.
    LineCharacters line;
    bool first = true;
    for (const Column column : format.columns) {
        if (!first)
            line.append(QLatin1Char(','));
        first = false;
        FieldOf(column, values, format, file).appendTo(line, cells);
    }
    return QString(line.constData(), line.size());
}

}  // namespace velto
