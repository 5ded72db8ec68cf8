#pragma once

#include "exif/capture_state.h"
#include "exif/record_line.h"
#include "options/column_options.h"
#include "platform/locale_formats.h"

namespace velto {

// The not-wanted flags: a flag stays true while no selected name begins with its key prefix.
NotWantedFlags NotWantedColumns(const QStringList& selectedColumns);

// Everything the reading of one photograph takes from the run, worked out once per run.
struct RecordSettings {
    RecordSettings(const ColumnOptions& options, const LocaleFormats& locale)
        : options(options), locale(locale), plan(options.SelectedColumns),
          notWanted(NotWantedColumns(options.SelectedColumns))
    {
    }

    const ColumnOptions& options;
    const LocaleFormats& locale;
    LinePlan plan;
    NotWantedFlags notWanted;
};

}  // namespace velto
