#pragma once

#include "exif/record_settings.h"
#include "platform/read_only_stream.h"

#include <QString>

namespace velto {

// The JPEG rules: walks the marker segments of the photograph that stream is attached to, from
// its first byte, up to the first APP1 segment and, when that segment begins with "Exif",
// reads its record. Positions, the 100-byte minimum and the 64 KiB limits count from the
// stream's first byte. Gives the record line, or the empty text when there is none.
QString ReadJpegRecord(ReadOnlyStream& stream, const QString& FolderText, const QString& FileName,
                       const RecordSettings& settings);

}  // namespace velto
