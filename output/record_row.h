#pragma once

#include "files/byte_source.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace velto {

// A record as the workbook writes it: the text of every field of its record line before
// quoting and without the formula guard, in the line's order, and the last-write time the
// time stamp field was made from. The fields are kept in one text, each followed by U+0000,
// which no field holds (Exif texts end at their first zero byte, and paths cannot hold it):
// one allocation per record, as the line.
class RecordRow {
public:
    RecordRow() = default;
    RecordRow(QString joinedFields, std::optional<FileTime> lastWriteTime)
        : fields_(std::move(joinedFields)), lastWriteTime_(lastWriteTime)
    {
    }

    // The field texts in line order.
    std::vector<QStringView> fields() const;
    std::optional<FileTime> lastWriteTime() const { return lastWriteTime_; }
    // A record has at least one field; only a row made of nothing is empty.
    bool isEmpty() const { return fields_.isEmpty(); }

private:
    QString fields_;
    std::optional<FileTime> lastWriteTime_;
};

}  // namespace velto
