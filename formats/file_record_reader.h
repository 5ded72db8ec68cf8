#pragma once

#include "exif/exif_values.h"
#include "exif/exif_wanted.h"
#include "platform/byte_source.h"
#include "platform/extent_source.h"
#include "platform/photo_formats.h"
#include "platform/read_only_stream.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

#include <span>

namespace velto {

// Reads photographs one after another, each by the reader its name's extension decides: a
// JPEG file, or any file whose first two bytes are FF D8, by the JPEG rules; a file of
// another format by finding its TIFF block(s) and walking them. A name of no known format is
// read by the JPEG rules. One reader serves a whole run, so its buffers are allocated once.
//
// Memory: two streams (one over the file, one over a block inside it), each a first block of
// 32 KiB and at most three windows of 128 KiB, 1.6 MiB in all; and a HEIF item's list of
// extents, at most 65,535 of 16 bytes (1 MiB) and only as many as its "iloc" box really
// holds. Nothing is sized by what a box or a chunk claims to hold.
class FileRecordReader {
public:
    explicit FileRecordReader(const ExifWanted& wanted) : wanted_(wanted) {}

    // The photograph's values, read by the reader its name decides; none when it holds no
    // Exif data where that reader looks.
    std::optional<ExifValues> read(ByteSource& photograph, QByteArrayView name);

private:
    std::optional<ExifValues> readFormat(PhotoFormat format);
    std::optional<ExifValues> readBlocks(std::span<const FileExtent> blocks);

    const ExifWanted& wanted_;
    ReadOnlyStream file_;   // the whole file
    ReadOnlyStream block_;  // a TIFF block or a preview inside it
};

// The format that a file name's extension names (PhotoFormatOfName), or JPEG for any other name.
PhotoFormat FormatOfFileName(QByteArrayView name);

}  // namespace velto
