#pragma once

#include "options/column_options.h"

#include <QStringList>

namespace velto {

// Which of the five Exif-based columns no selected name asks for.
struct NotWantedFlags {
    bool Title = true;
    bool Date = true;
    bool Place = true;
    bool Model = true;
    bool Author = true;

    bool all() const { return Title && Date && Place && Model && Author; }
};

// The not-wanted flags: a flag stays true while no selected name begins with its key prefix.
NotWantedFlags NotWantedColumns(const QStringList& selectedColumns);

// What the directory walk captures from a photograph, and where a title or an author it
// leaves empty is looked for; worked out once per run.
struct ExifWanted {
    explicit ExifWanted(const ColumnOptions& options)
        : notWanted(NotWantedColumns(options.SelectedColumns)), datePriority(options.DatePriority),
          xmpIptc(options.XmpIptc)
    {
    }

    NotWantedFlags notWanted;
    int datePriority;  // kPreferOriginal, kPreferDigitized or kPreferModified
    bool xmpIptc;      // in the XMP sidecar file, the XMP packet and the IPTC records as well
};

}  // namespace velto
