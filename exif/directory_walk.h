#pragma once

#include "exif/byte_order.h"
#include "exif/record_settings.h"

#include <QString>

#include <cstdint>

namespace velto {

// Reads one photograph's TIFF header and its IFD0, Exif and GPS directories, and gives its
// record line, or the empty text when it yields nothing wanted. The file stands on the TIFF
// header, just behind the Exif identifier; segmentEnd is the position behind the APP1
// segment. Damaged data never fails the call: it only leaves values empty.
QString ReadExifRecord(FileOrderReader& file, std::int64_t SegmentEnd, const QString& FolderText,
                       const QString& FileName, const RecordSettings& settings);

}  // namespace velto
