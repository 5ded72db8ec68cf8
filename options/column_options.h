#pragma once

#include "options/columns.h"

#include <QStringList>

namespace velto {

// Which Exif date the shooting-date column prefers.
enum DatePriorityChoice { kPreferOriginal = 0, kPreferDigitized = 1, kPreferModified = 2 };

// Which files of a folder are targets: JPEG files only, or every photograph of a known format.
enum class TargetKinds { JpegOnly, AllFormats };

// The user's column choice and run options, with the defaults of a first start (the desktop
// program remembers the user's choice from one start to the next; velto-batch takes its own
// from the command line).
struct ColumnOptions {
    QStringList SelectedColumns = CatalogueNames();  // output order
    QStringList UnselectedColumns;
    int DatePriority = kPreferOriginal;
    bool DateSlash = false;       // write the date with "/" between year, month and day
    bool HeaderLine = true;       // the output begins with the column names
    bool FullPathFolder = false;  // the folder column holds the whole path
    // The live state of the dialog's "split latitude and longitude" box: it has no
    // committed copy, so the dialog writes it here the moment the box is toggled.
    bool cbGPS = false;
    // Every photograph is a target (HEIC, raw, TIFF, PNG, WebP and the rest), not only the
    // JPEG files.
    bool AllFormats = false;
    // A title or an author that the Exif data leaves empty is looked for in the XMP sidecar
    // file, the XMP packet inside the photograph and its IPTC records.
    bool XmpIptc = false;
    // A target file that cannot be opened is listed with its reason and the run goes on,
    // rather than the run ending there.
    bool KeepGoing = false;

    TargetKinds targetKinds() const { return AllFormats ? TargetKinds::AllFormats : TargetKinds::JpegOnly; }

    friend bool operator==(const ColumnOptions&, const ColumnOptions&) = default;
};

}  // namespace velto
