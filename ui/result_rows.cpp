#include "ui/result_rows.h"

#include <QStringMatcher>

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>

namespace velto {

namespace {

// A row's place in a sort by a field of times: rows without a time come first.
struct TimeKey {
    bool known;
    std::int64_t time;
    std::int32_t row;

    friend bool operator<(const TimeKey& a, const TimeKey& b)
    {
        return std::tie(a.known, a.time, a.row) < std::tie(b.known, b.time, b.row);
    }
};

std::vector<TimeKey> TimeKeys(const ResultRows& rows, qsizetype field)
{
    const bool timeStamp = rows.table->fields()[static_cast<std::size_t>(field)].column == Column::TimeStamp;
    std::vector<TimeKey> keys;
    keys.reserve(static_cast<std::size_t>(rows.rowCount()));
    for (std::int32_t row = 0; row < rows.rowCount(); ++row) {
        std::optional<std::int64_t> time;
        if (timeStamp) {
            if (rows.table->lastWrite(row) != RecordCells::kNoTime)
                time = rows.table->lastWrite(row);
        } else {
            time = ShootingDateKey(rows.cellView(row, field));
        }
        keys.push_back({time.has_value(), time.value_or(0), row});
    }
    return keys;
}

RowOrder SortedByTime(const ResultRows& rows, qsizetype field, bool descending)
{
    std::vector<TimeKey> keys = TimeKeys(rows, field);
    if (descending) {
        std::sort(keys.begin(), keys.end(), [](const TimeKey& a, const TimeKey& b) {
            return std::tie(b.known, b.time, a.row) < std::tie(a.known, a.time, b.row);
        });
    } else {
        std::sort(keys.begin(), keys.end());
    }
    RowOrder order;
    order.reserve(keys.size());
    for (const TimeKey& key : keys)
        order.push_back(key.row);
    return order;
}

// A character as a comparison regardless of letter case sees it.
char16_t Folded(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode() >= u'A' && c.unicode() <= u'Z' ? static_cast<char16_t>(c.unicode() + 0x20) : c.unicode();
    return c.toCaseFolded().unicode();
}

// The field's values of every row with their letter case folded, side by side in one text,
// so that the sort compares plain characters: folding them at each of the millions of
// comparisons of a large sort would take it seconds.
struct FoldedValues {
    QString text;
    std::vector<CellSpan> spans;

    QStringView of(std::int32_t row) const
    {
        const CellSpan span = spans[static_cast<std::size_t>(row)];
        return QStringView(text).mid(span.start, span.length);
    }
};

FoldedValues FoldedField(const ResultRows& rows, qsizetype field)
{
    FoldedValues folded;
    folded.spans.reserve(static_cast<std::size_t>(rows.rowCount()));
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        const QStringView value = rows.cellView(row, field);
        const auto start = static_cast<std::uint32_t>(folded.text.size());
        for (const QChar c : value)
            folded.text.append(QChar(Folded(c)));
        folded.spans.push_back({start, static_cast<std::uint32_t>(value.size())});
    }
    return folded;
}

RowOrder SortedByText(const ResultRows& rows, qsizetype field, bool descending)
{
    const FoldedValues folded = FoldedField(rows, field);
    RowOrder order(static_cast<std::size_t>(rows.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        const int compared = folded.of(a).compare(folded.of(b));
        if (compared != 0)
            return descending ? compared > 0 : compared < 0;
        return a < b;
    });
    return order;
}

// Where a line holds the sought text within one of its fields, regardless of letter case.
class TextSearch {
public:
    explicit TextSearch(const QString& sought) : sought_(sought), matcher_(sought, Qt::CaseInsensitive)
    {
        ascii_ = std::all_of(sought.begin(), sought.end(), [](QChar c) { return c.unicode() < 0x80; });
        for (const QChar c : sought)
            folded_.push_back(Folded(c));
    }

    bool foundIn(const ResultRows& rows, qsizetype row) const
    {
        const QString& line = rows.lines[rows.firstRecord + row];
        for (qsizetype at = next(line, 0); at >= 0; at = next(line, at + 1)) {
            for (qsizetype field = 0; field < rows.fieldCount(); ++field) {
                const CellSpan span = rows.table->span(row, field);
                if (at >= span.start && at + sought_.size() <= qsizetype{span.start} + span.length)
                    return true;
            }
        }
        return false;
    }

private:
    // The next place of the text in the line from a position on, or -1. A text of ASCII
    // characters is found by its first character in either case (a search the processor does
    // many characters at a time), then compared: far faster than the general search.
    qsizetype next(const QString& line, qsizetype from) const
    {
        if (!ascii_)
            return matcher_.indexIn(line, from);
        const QStringView view(line);
        const QChar lower(folded_.front());
        const QChar upper = lower.toUpper();
        qsizetype nextLower = view.indexOf(lower, from);
        qsizetype nextUpper = upper != lower ? view.indexOf(upper, from) : -1;
        while (nextLower >= 0 || nextUpper >= 0) {
            const bool lowerFirst = nextUpper < 0 || (nextLower >= 0 && nextLower < nextUpper);
            const qsizetype at = lowerFirst ? nextLower : nextUpper;
            if (matchesAt(view, at))
                return at;
            if (lowerFirst)
                nextLower = view.indexOf(lower, at + 1);
            else
                nextUpper = view.indexOf(upper, at + 1);
        }
        return -1;
    }

    bool matchesAt(QStringView line, qsizetype at) const
    {
        const auto length = static_cast<qsizetype>(folded_.size());
        if (at + length > line.size())
            return false;
        for (qsizetype i = 1; i < length; ++i) {
            if (Folded(line[at + i]) != folded_[static_cast<std::size_t>(i)])
                return false;
        }
        return true;
    }

    QString sought_;
    QStringMatcher matcher_;
    std::vector<char16_t> folded_;
    bool ascii_ = false;
};

bool IsTimeField(Column column)
{
    return column == Column::ShootingDate || column == Column::TimeStamp;
}

}  // namespace

RowOrder SortedRows(const ResultRows& rows, qsizetype field, bool descending)
{
    if (field < 0 || field >= rows.table->fieldCount()) {
        RowOrder order(static_cast<std::size_t>(rows.rowCount()));
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    if (IsTimeField(rows.table->fields()[static_cast<std::size_t>(field)].column))
        return SortedByTime(rows, field, descending);
    return SortedByText(rows, field, descending);
}

RowOrder RowsHolding(const ResultRows& rows, const RowOrder& order, const QString& text)
{
    // The cells hold their quotes doubled, and so does the text looked for.
    QString sought = text;
    sought.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    const TextSearch search(sought);
    RowOrder holding;
    for (const std::int32_t row : order) {
        if (search.foundIn(rows, row))
            holding.push_back(row);
    }
    return holding;
}

std::optional<std::int64_t> ShootingDateKey(QStringView value)
{
    // Year, month, day, and the time's hours, minutes and seconds when there: the digits at
    // the places of "YYYY:MM:DD HH:MM:SS", whatever separates them.
    constexpr int kStarts[] = {0, 5, 8, 11, 14, 17};
    constexpr int kWidths[] = {4, 2, 2, 2, 2, 2};
    std::int64_t key = 0;
    for (std::size_t part = 0; part < std::size(kStarts); ++part) {
        std::int64_t number = 0;
        const bool datePart = part < 3;
        for (int i = 0; i < kWidths[part]; ++i) {
            const qsizetype at = kStarts[part] + i;
            if (at >= value.size() || !value[at].isDigit()) {
                if (datePart)
                    return std::nullopt;
                number = -1;
                break;
            }
            number = number * 10 + value[at].digitValue();
        }
        if (number < 0) {  // a date without its time orders before that day's times
            for (std::size_t rest = part; rest < std::size(kStarts); ++rest)
                key *= 100;
            return key;
        }
        key = key * (part == 0 ? 1 : 100) + number;
    }
    return key;
}

}  // namespace velto
