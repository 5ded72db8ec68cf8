#pragma once

#include "options/columns.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <limits>

namespace velto {

// Where one field of a record line holds its value: the characters between its quotes, behind
// the apostrophe that keeps a spreadsheet from taking it for a formula. A quote of the value
// stands doubled there, as in the line.
struct CellSpan {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

// The fields of a line: one per column, the place two when latitude and longitude are split.
inline constexpr std::size_t kMostFields = kColumnCount + 1;

// What a record line holds beyond its text, noted while the line is put together, so that a
// table can show and sort its values without reading the line back.
struct RecordCells {
    static constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();

    std::array<CellSpan, kMostFields> spans{};
    std::uint8_t count = 0;
    // The file's last-write time in seconds since the epoch, the time stamp column's value.
    std::int64_t lastWrite = kNoTime;
};

// The characters of the span as they stand in the line (quotes doubled).
inline QStringView CellView(const QString& line, CellSpan span)
{
    return QStringView(line).mid(span.start, span.length);
}

// The field's value as it was found or made: the span's characters, each doubled quote made
// single again.
QString CellText(const QString& line, CellSpan span);

}  // namespace velto
