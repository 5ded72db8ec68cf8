#pragma once

#include "run/result_table.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velto {

// A run's record lines with the table of where they hold their values: what the results
// window's table page shows. Shared, unchanged, between the page and the threads that sort
// and filter it; the lines are the run's own (a shared copy), never read back field by field.
struct ResultRows {
    QStringList lines;
    qsizetype firstRecord = 0;  // the line of the first record: 1 behind a header line
    std::shared_ptr<const ResultTable> table = std::make_shared<const ResultTable>();

    qsizetype rowCount() const { return table->rowCount(); }
    qsizetype fieldCount() const { return table->fieldCount(); }
    // A field's value as it stands in the line (quotes doubled), and as it was found or made.
    QStringView cellView(qsizetype row, qsizetype field) const
    {
        return CellView(lines[firstRecord + row], table->span(row, field));
    }
    QString cellText(qsizetype row, qsizetype field) const
    {
        return CellText(lines[firstRecord + row], table->span(row, field));
    }
};

using RowOrder = std::vector<std::int32_t>;

// Every row in the order of a field, ascending or descending: dates and time stamps as times,
// other values as text regardless of letter case; rows of equal value keep the run's order.
// A field below 0 is the run's order.
RowOrder SortedRows(const ResultRows& rows, qsizetype field, bool descending);

// The rows of order, in that order, that hold text in any field, regardless of letter case.
RowOrder RowsHolding(const ResultRows& rows, const RowOrder& order, const QString& text);

// A shooting date's value ("2011:12:05 10:30:00", or with slashes) as a number that orders
// dates as times (20111205103000); a value that is no such date has none.
std::optional<std::int64_t> ShootingDateKey(QStringView value);

}  // namespace velto
