#pragma once

#include "fuzz/option_sets.h"
#include "output/field_format.h"
#include "formats/format_table.h"
#include "run/photo_record_reader.h"
#include "options/column_options.h"
#include "files/byte_source.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace velto::fuzz {

// Reads one fuzz input as a run reads a photograph, with the folder that every input gets and
// the file name (so the reader) that its byte before the last picks. With titles beyond Exif
// (XmpIptc), the input is its own sidecar file too: a photograph is no well-formed packet, so
// its own packet and records are read, while an input that is a packet is read as a sidecar.
// The test that replays tests/regressions/ reads through here too.
inline QString ReadPhotograph(PhotoRecordReader& reader, const ColumnOptions& options, const std::uint8_t* data,
                              std::size_t size)
{
    static const QString folder = QStringLiteral("/写真/2024/旅行");
    MemorySource photograph(data, size);
    const QString name = FileNameForByte(ByteBeforeLast(data, size));
    SidecarReader sidecar;
    if (options.XmpIptc) {
        sidecar = [data, size] {
            return std::optional<QByteArray>(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        };
    }
    const FormatRow& row = FormatRowOrJpeg(name.toUtf8());
    return reader
        .read(photograph, row, FirstBlock(row.firstBlock), FolderColumnText(folder, options.FullPathFolder), name,
              sidecar)
        .line;
}

}  // namespace velto::fuzz
