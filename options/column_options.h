#pragma once

#include "options/columns.h"

#include <vector>

namespace velto {

// Which Exif date the shooting-date column prefers. The numbers are those the settings file
// and the command line write, and the places of the choices in the dialog.
enum class DatePriority { PreferOriginal = 0, PreferDigitized = 1, PreferModified = 2 };

// Which files of a folder are targets: JPEG files only, or every photograph of a known format.
enum class TargetKinds { JpegOnly, AllFormats };

// The user's column choice and run options, with the defaults of a first start (the desktop
// program remembers the user's choice from one start to the next; velto-batch takes its own
// from the command line).
struct ColumnOptions {
    std::vector<Column> SelectedColumns = DefaultColumns();              // output order
    std::vector<Column> UnselectedColumns = DefaultUnselectedColumns();  // in the dialog's order
    velto::DatePriority DatePriority = velto::DatePriority::PreferOriginal;
    bool DateSlash = false;       // write the date with "/" between year, month and day
    bool HeaderLine = true;       // the output begins with the column names
    bool FullPathFolder = false;  // the folder column holds the whole path
    // Latitude and longitude as two fields. The live state of the dialog's box: it has no
    // committed copy, so the dialog writes it here the moment the box is toggled.
    bool splitLatitudeLongitude = false;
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
