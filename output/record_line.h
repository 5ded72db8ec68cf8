#pragma once

#include "exif/exif_values.h"
#include "options/column_options.h"
#include "options/columns.h"
#include "files/byte_source.h"
#include "text/locale_formats.h"

#include <QString>

#include <optional>
#include <vector>

namespace velto {

// How every line of a run is written, worked out once per run.
struct LineFormat {
    LineFormat(const ColumnOptions& options, const LocaleFormats& localeFormats)
        : columns(options.SelectedColumns), splitLatitudeLongitude(options.splitLatitudeLongitude),
          dateSlash(options.DateSlash), locale(localeFormats)
    {
    }

    std::vector<Column> columns;  // in output order
    bool splitLatitudeLongitude;
    bool dateSlash;
    LocaleFormats locale;
};

// The columns of a line that come from the file rather than from its values.
struct FileColumns {
    const QString& FolderText;
    const QString& FileName;
    std::optional<FileTime> lastWriteTime;
};

// The record line in the order of the columns, or the empty text when the photograph gave nothing
// wanted. A value that was not found is an empty field, without quotes; with latitude and
// longitude split, a missing place is two empty fields.
QString BuildRecordLine(const ExifValues& values, const LineFormat& format, const FileColumns& file);

}  // namespace velto
