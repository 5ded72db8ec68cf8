#pragma once

#include "options/column_options.h"

#include <vector>

namespace velto {

// Which of the values the walk captures no selected column asks for.
struct NotWantedFlags {
    bool Title = true;
    bool Date = true;
    bool Place = true;
    bool Model = true;
    bool Author = true;

    bool all() const { return Title && Date && Place && Model && Author; }
};

// The not-wanted flags: a flag stays true while no selected column shows its value.
NotWantedFlags NotWantedColumns(const std::vector<Column>& selectedColumns);

// What the directory walk captures from a photograph, and where a title or an author it
// leaves empty is looked for; worked out once per run.
struct ExifWanted {
    explicit ExifWanted(const ColumnOptions& options)
        : notWanted(NotWantedColumns(options.SelectedColumns)), datePriority(options.DatePriority),
          xmpIptc(options.XmpIptc)
    {
    }

    NotWantedFlags notWanted;
    DatePriority datePriority;
    bool xmpIptc;  // in the XMP sidecar file, the XMP packet and the IPTC records as well
};

}  // namespace velto
