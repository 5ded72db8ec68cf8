/*
 * Fetches a photograph's XMP and IPTC values on demand. Both getters go through places(), which
 * runs the format's finder once and keeps its answer. They then join the found pieces through an
 * ExtentSource, within a size limit, and hand the bytes to the parser for the form they are stored
 * in.
 */
#include "formats/embedded_metadata.h"

#include "metadata/limits.h"
#include "metadata/photoshop_resources.h"
#include "metadata/png_xmp_text.h"
#include "formats/extent_source.h"

#include <algorithm>

namespace velto {

namespace {

// The first count bytes of the pieces joined, read through the photograph's stream.
QByteArray ReadFront(ReadOnlyStream& file, const std::vector<FileExtent>& pieces, std::int64_t count)
{
    ExtentSource source(file, pieces);
    QByteArray bytes(static_cast<qsizetype>(std::min(count, source.size())), Qt::Uninitialized);
    const std::size_t read = source.readAt(0, reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
    bytes.truncate(static_cast<qsizetype>(read));
    return bytes;
}

// All bytes of the pieces joined, or nothing when there are more than maxBytes.
std::optional<QByteArray> ReadWhole(ReadOnlyStream& file, const std::vector<FileExtent>& pieces, qsizetype maxBytes)
{
    if (ExtentSource(file, pieces).size() > maxBytes)
        return std::nullopt;
    // The pieces are known to hold at most maxBytes here, so ReadFront's own limit cuts nothing
    // off.
    return ReadFront(file, pieces, maxBytes);
}

}  // namespace

const MetadataPlaces& EmbeddedMetadata::places()
{
    // An empty answer is kept as well, so a photograph without metadata is not searched a second
    // time.
    if (!places_)
        places_ = find_ ? find_(photograph_) : MetadataPlaces{};
    return *places_;
}

XmpValues EmbeddedMetadata::xmp()
{
    const MetadataPlaces& where = places();
    if (where.xmp.empty())
        return {};
    if (where.xmpForm == MetadataPlaces::Xmp::PngTextChunk) {
        const std::optional<QByteArray> chunk = ReadWhole(photograph_.file, where.xmp, kMaxXmpTextChunkBytes);
        const std::optional<QByteArray> packet = chunk ? XmpPacketOfTextChunk(*chunk) : std::nullopt;
        return packet ? ReadXmpPacket(*packet) : XmpValues{};
    }
    const std::optional<QByteArray> packet = ReadWhole(photograph_.file, where.xmp, kMaxPacketBytes);
    return packet ? ReadXmpPacket(*packet) : XmpValues{};
}

IptcValues EmbeddedMetadata::iptc()
{
    const MetadataPlaces& where = places();
    if (where.iptc.empty())
        return {};
    const QByteArray bytes = ReadFront(photograph_.file, where.iptc, kMaxIptcBlockBytes);
    if (where.iptcForm == MetadataPlaces::Iptc::Records)
        return ReadIptcRecords(bytes);
    // The result is a view that owns no bytes, so the array above must stay alive until
    // ReadIptcRecords has run.
    const std::optional<QByteArrayView> records = FindIptcResource(bytes);
    return records ? ReadIptcRecords(*records) : IptcValues{};
}

}  // namespace velto
