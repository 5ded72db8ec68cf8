#pragma once

#include "metadata/iptc_records.h"
#include "metadata/limits.h"
#include "metadata/photoshop_resources.h"
#include "metadata/png_xmp_text.h"
#include "metadata/xmp_packet_reader.h"
#include "metadata/zlib_inflate.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace velto::fuzz {

// Stops the fuzzer like a crash when a value is not trimmed or is longer than its bound.
inline void CheckValue(const QString& value, qsizetype maxUnits, const char* what)
{
    const bool trimmed = value.isEmpty() || (value.front().unicode() >= 33 && value.back().unicode() >= 33);
    if (!trimmed || value.size() > maxUnits) {
        std::fprintf(stderr, "%s not trimmed or too long (%lld units): %s\n", what, static_cast<long long>(value.size()),
                     value.toUtf8().constData());
        std::abort();
    }
}

inline void CheckXmp(const XmpValues& values)
{
    // 1,024 code points are at most 2,048 UTF-16 units.
    CheckValue(values.title, 2 * kMaxXmpValueCodePoints, "dc:title");
    CheckValue(values.description, 2 * kMaxXmpValueCodePoints, "dc:description");
    CheckValue(values.creator, 2 * kMaxXmpValueCodePoints, "dc:creator");
}

inline void CheckIptc(const IptcValues& values)
{
    CheckValue(values.objectName, kMaxIptcTextBytes, "IPTC object name");
    CheckValue(values.caption, kMaxIptcTextBytes, "IPTC caption");
    CheckValue(values.byline, kMaxIptcTextBytes, "IPTC by-line");
}

// Hands one fuzz input, as it stands, to each reader of XMP and IPTC and of the blocks that
// carry them: an XMP packet, IPTC records, a run of Photoshop resource blocks, a PNG iTXt
// chunk's data, zlib data.
inline void ReadMetadata(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    CheckXmp(ReadXmpPacket(bytes));
    CheckIptc(ReadIptcRecords(bytes));
    if (const std::optional<QByteArrayView> records = FindIptcResource(bytes))
        CheckIptc(ReadIptcRecords(*records));
    if (const std::optional<QByteArray> packet = XmpPacketOfTextChunk(bytes))
        CheckXmp(ReadXmpPacket(*packet));
    if (const std::optional<QByteArray> inflated = InflateZlib(bytes); inflated && inflated->size() > kMaxPacketBytes) {
        std::fprintf(stderr, "zlib data inflated to %lld bytes\n", static_cast<long long>(inflated->size()));
        std::abort();
    }
}

}  // namespace velto::fuzz
