#pragma once

#include "exif/capture_state.h"
#include "options/columns.h"
#include "platform/byte_source.h"
#include "platform/locale_formats.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto {

// For every selected name, in output order, the columns whose key prefix it begins with
// (each catalogue name begins with exactly one). Worked out once per run.
class LinePlan {
public:
    explicit LinePlan(const QStringList& selectedColumns);
    const std::vector<std::vector<Column>>& positions() const { return positions_; }

private:
    std::vector<std::vector<Column>> positions_;
};

// What a record line needs beyond the captured values.
struct LineInputs {
    const LinePlan& plan;
    bool splitLatitudeLongitude;  // the live state of cbGPS
    const LocaleFormats& locale;
    const QString& FolderText;
    const QString& FileName;
    std::optional<FileTime> lastWriteTime;
};

// The record line in the plan's order, or the empty text when the photograph gave nothing
// wanted. With latitude and longitude split, a missing place becomes two empty fields.
QString BuildRecordLine(CaptureState& state, const LineInputs& inputs);

}  // namespace velto
