/*
 * Builds a photograph's output line in two stages. LinePlan matches the selected names to columns
 * once; BuildRecordLine then follows that plan, takes each column's text from FieldText and joins
 * the positions with commas. Captured texts go in exactly as the state holds them, while folder,
 * file name and time stamp are quoted here.
 */
#include "exif/record_line.h"

#include "exif/field_format.h"
#include "exif/time_stamp.h"

#include <QVarLengthArray>

namespace velto {

namespace {

// The order in which a name is tested against the key prefixes.
constexpr Column kFieldOrder[] = {
    Column::Title,  Column::CameraModel, Column::Author,   Column::ShootingDate,
    Column::ShootingPlace, Column::Folder, Column::FileName, Column::TimeStamp,
};

QString FieldText(Column column, const CaptureState& state, const LineInputs& inputs)
{
    switch (column) {
    case Column::Title: return state.TitleText;
    case Column::CameraModel: return state.ModelText;
    case Column::Author: return state.AuthorText;
    case Column::ShootingDate: return state.DateText;
    case Column::ShootingPlace: return state.LatitudeText;
    case Column::Folder: return QuoteField(inputs.FolderText);
    case Column::FileName: return QuoteField(inputs.FileName);
    case Column::TimeStamp: {
        const QString stamp = FormatTimeStamp(inputs.lastWriteTime, inputs.locale);
        // An empty stamp gives a bare empty field, not a pair of quotes.
        return stamp.isEmpty() ? QString() : QuoteField(stamp);
    }
    }
    return {};
}

}  // namespace

LinePlan::LinePlan(const QStringList& selectedColumns)
{
    for (const QString& name : selectedColumns) {
        std::vector<Column> fields;
        for (const Column column : kFieldOrder) {
            // The column's number is the index, so the catalogue must keep the enum's order.
            if (BeginsWithKeyPrefix(name, ColumnCatalogue()[static_cast<std::size_t>(column)].keyPrefix))
                fields.push_back(column);
        }
        // Added even when no prefix matched, so that the name keeps its position as an empty
        // field.
        positions_.push_back(std::move(fields));
    }
}

QString BuildRecordLine(CaptureState& state, const LineInputs& inputs)
{
    // The comma stands inside the field: title, missing place and model give "T,,,M", four fields.
    if (inputs.splitLatitudeLongitude && state.LatitudeText.isEmpty())
        state.LatitudeText = QStringLiteral(",");
    if (!state.RecordFound)
        return {};

    // Each position's text is made first, so that the line is put together in memory of its
    // final size: appended field by field, it would grow several times.
    QVarLengthArray<QString, 9> texts;
    qsizetype length = 0;
    for (const std::vector<Column>& fields : inputs.plan.positions()) {
        QString text;
        for (const Column column : fields)
            text += FieldText(column, state, inputs);
        length += text.size() + 1;
        texts.append(std::move(text));
    }
    QString line;
    line.reserve(length);
    for (const QString& text : texts) {
        // Tests for the first text by address; testing for an empty line would lose the comma
        // after an empty first field.
        if (&text != texts.begin())
            line += QLatin1Char(',');
        line += text;
    }
    return line;
}

}  // namespace velto
