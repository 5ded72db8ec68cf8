#pragma once

#include "exif/record_settings.h"
#include "platform/byte_source.h"
#include "platform/read_only_stream.h"

#include <QString>

namespace velto {

// Reads photographs one after another: walks each one's JPEG marker segments up to the first
// APP1 segment and, when that segment begins with "Exif", reads its record. One reader serves
// a whole run, so its buffers are allocated once.
class FileRecordReader {
public:
    explicit FileRecordReader(const RecordSettings& settings) : settings_(settings) {}

    // The photograph's record line, or the empty text when it yields none.
    QString read(ByteSource& photograph, const QString& FolderText, const QString& FileName);

private:
    const RecordSettings& settings_;
    ReadOnlyStream stream_;
};

}  // namespace velto
