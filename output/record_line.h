#pragma once

#include "exif/exif_values.h"
#include "options/column_options.h"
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

// How every line of a run is written, worked out once per run.
struct LineFormat {
    LineFormat(const ColumnOptions& options, const LocaleFormats& locale)
        : plan(options.SelectedColumns), splitLatitudeLongitude(options.cbGPS), dateSlash(options.DateSlash),
          locale(locale)
    {
    }

    LinePlan plan;
    bool splitLatitudeLongitude;  // the live state of cbGPS
    bool dateSlash;
    LocaleFormats locale;
};

// The columns of a line that come from the file rather than from its values.
struct FileColumns {
    const QString& FolderText;
    const QString& FileName;
    std::optional<FileTime> lastWriteTime;
};

// The record line in the plan's order, or the empty text when the photograph gave nothing
// wanted. A value that was not found is an empty field, without quotes; with latitude and
// longitude split, a missing place is two empty fields.
QString BuildRecordLine(const ExifValues& values, const LineFormat& format, const FileColumns& file);

}  // namespace velto
