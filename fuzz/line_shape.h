#pragma once

#include "options/column_options.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto::fuzz {

// The fields of a record line, each as written (quotes included), or nothing when the line
// is not a comma-separated row of fields that are each empty or enclosed in double quotes
// with every quote inside doubled.
inline std::optional<QStringList> Fields(const QString& line)
{
    const QChar quote = QLatin1Char('"');
    QStringList fields;
    qsizetype i = 0;
    for (;;) {
        const qsizetype start = i;
        if (i < line.size() && line[i] == quote) {
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt;  // no closing quote
                if (line[i] == quote) {
                    if (i + 1 < line.size() && line[i + 1] == quote)
                        ++i;
                    else
                        break;
                }
            }
            ++i;
        }
        fields.append(line.sliced(start, i - start));
        if (i == line.size())
            return fields;
        if (line[i] != QLatin1Char(','))
            return std::nullopt;  // text behind a closing quote, or an unquoted value
        ++i;
    }
}

// The number of fields in a record line, or -1 when it is no row of fields (see Fields).
inline int CountFields(const QString& line)
{
    const std::optional<QStringList> fields = Fields(line);
    return fields ? static_cast<int>(fields->size()) : -1;
}

// How many fields a record line has: one per selected column, two for the place when
// latitude and longitude are split.
inline int ExpectedFields(const ColumnOptions& options)
{
    int fields = 0;
    for (const Column column : options.SelectedColumns)
        fields += options.splitLatitudeLongitude && column == Column::ShootingPlace ? 2 : 1;
    return fields;
}

// For each field of a record line, whether it holds the title or the author: the only fields
// that titles and authors beyond Exif may fill.
inline std::vector<bool> TitleOrAuthorFields(const ColumnOptions& options)
{
    std::vector<bool> fields;
    for (const Column column : options.SelectedColumns) {
        fields.push_back(column == Column::Title || column == Column::Author);
        if (column == Column::ShootingPlace && options.splitLatitudeLongitude)
            fields.push_back(false);
    }
    return fields;
}

}  // namespace velto::fuzz
