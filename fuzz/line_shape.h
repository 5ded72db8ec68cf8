#pragma once

#include "options/column_options.h"

#include <QString>

namespace velto::fuzz {

// The number of fields in a record line, or -1 when the line is not a comma-separated row of
// fields that are each empty or enclosed in double quotes with every quote inside doubled.
inline int CountFields(const QString& line)
{
    const QChar quote = QLatin1Char('"');
    int fields = 0;
    qsizetype i = 0;
    for (;;) {
        if (i < line.size() && line[i] == quote) {
            for (++i;; ++i) {
                if (i >= line.size())
                    return -1;  // no closing quote
                if (line[i] == quote) {
                    if (i + 1 < line.size() && line[i + 1] == quote)
                        ++i;
                    else
                        break;
                }
            }
            ++i;
        }
        ++fields;
        if (i == line.size())
            return fields;
        if (line[i] != QLatin1Char(','))
            return -1;  // text behind a closing quote, or an unquoted value
        ++i;
    }
}

// How many fields a record line has: one per selected name, two for the place when
// latitude and longitude are split.
inline int ExpectedFields(const ColumnOptions& options)
{
    int fields = 0;
    for (const QString& name : options.SelectedColumns)
        fields += options.cbGPS && IsColumnWanted({name}, Column::ShootingPlace) ? 2 : 1;
    return fields;
}

}  // namespace velto::fuzz
