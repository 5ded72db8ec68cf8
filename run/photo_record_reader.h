#pragma once

#include "exif/exif_wanted.h"
#include "formats/photo_reader.h"
#include "options/column_options.h"
#include "output/record_line.h"
#include "output/record_fields.h"
#include "files/byte_source.h"
#include "text/locale_formats.h"
#include "run/record_outcome.h"

#include <QString>

namespace velto {

// Reads photographs one after another into their record lines and rows: the values their format's
// reader finds (and, with XmpIptc, the title and author found beyond Exif), then the line
// made of those values, the folder, the file name and the file's time stamp. One serves a
// whole run on one thread; it keeps its own copies of the options and the locale, so that no
// Qt object is shared between threads.
class PhotoRecordReader {
public:
    PhotoRecordReader(const ColumnOptions& options, const LocaleFormats& locale, RecordForms forms = RecordForms::Lines)
        : wanted_(options), format_(options, locale), forms_(forms)
    {
    }

    // The photograph's record line, or why it yields none: no Exif data, none of the chosen
    // values in it, or the damage its reader found. row is the format the caller picked for
    // it (by its name, FormatRowOrJpeg), firstBlock what its first read takes; sidecar reads
    // its XMP sidecar file, when it has one.
    RecordOutcome read(ByteSource& photograph, const FormatRow& row, FirstBlock firstBlock, const QString& FolderText,
                       const QString& FileName, const SidecarReader& sidecar = {})
    {
        DamageKind damage = DamageKind::None;
        const std::optional<ExifValues> values = reader_.read(photograph, row, firstBlock, damage, sidecar);
        if (values && values->RecordFound) {
            const FileColumns file{FolderText, FileName, photograph.lastWriteTime()};
            RecordOutcome outcome;
            if (KeepsLines(forms_))
                outcome.line = BuildRecordLine(*values, format_, file, &outcome.cells);
            if (KeepsRows(forms_))
                outcome.row = BuildRecordRow(*values, format_, file);
            return outcome;
        }
        if (damage != DamageKind::None)
            return {{}, {}, NoLineReason::Damaged, static_cast<int>(damage)};
        return {{}, {}, values ? NoLineReason::NoChosenValue : NoLineReason::NoExif};
    }

private:
    const ExifWanted wanted_;
    const LineFormat format_;
    const RecordForms forms_;
    PhotoReader reader_{wanted_};
};

}  // namespace velto
