#include "metadata/xmp_packet_text.h"

#include "metadata/limits.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringDecoder>
#include <QStringEncoder>

#include <string_view>

namespace velto {

namespace {

struct PacketEncoding {
    QStringConverter::Encoding encoding;
    qsizetype unitBytes;  // the size of one code unit
    qsizetype markBytes;  // the size of the byte-order mark in front, 0 when there is none
};

PacketEncoding EncodingOf(QByteArrayView bytes)
{
    // The UTF-32 little-endian mark begins with the UTF-16 one, so it is looked for first.
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return {QStringConverter::Utf32LE, 4, 4};
    if (bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return {QStringConverter::Utf32BE, 4, 4};
    if (bytes.startsWith(QByteArrayView("\xFF\xFE", 2)))
        return {QStringConverter::Utf16LE, 2, 2};
    if (bytes.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return {QStringConverter::Utf16BE, 2, 2};
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF", 3)))
        return {QStringConverter::Utf8, 1, 3};
    return {QStringConverter::Utf8, 1, 0};
}

QByteArray Encoded(const PacketEncoding& encoding, QLatin1StringView ascii)
{
    QStringEncoder encoder(encoding.encoding, QStringConverter::Flag::Stateless);
    return encoder(ascii);
}

// The first position at or after from where pattern starts on a code unit boundary, or -1.
qsizetype FindOnUnit(QByteArrayView bytes, QByteArrayView pattern, qsizetype from, qsizetype unitBytes)
{
    // The standard library's search is many times faster here than QByteArrayView's.
    const std::string_view haystack(bytes.data(), static_cast<std::size_t>(bytes.size()));
    const std::string_view needle(pattern.data(), static_cast<std::size_t>(pattern.size()));
    for (std::size_t at = haystack.find(needle, static_cast<std::size_t>(from)); at != haystack.npos;
         at = haystack.find(needle, at + 1)) {
        if (static_cast<qsizetype>(at) % unitBytes == 0)
            return static_cast<qsizetype>(at);
    }
    return -1;
}

// The position of the first code unit that is zero, or the size of the bytes when none is.
qsizetype FirstZeroUnit(QByteArrayView bytes, qsizetype unitBytes)
{
    for (qsizetype at = 0; at + unitBytes <= bytes.size(); at += unitBytes) {
        if (bytes.sliced(at, unitBytes).count('\0') == unitBytes)
            return at;
    }
    return bytes.size();
}

// Where the packet's bytes (those behind the mark) end.
qsizetype PacketEnd(QByteArrayView bytes, const PacketEncoding& encoding)
{
    const qsizetype unit = encoding.unitBytes;
    const qsizetype zero = unit == 1 ? qsizetype(bytes.indexOf('\0')) : FirstZeroUnit(bytes, unit);
    const QByteArrayView beforeZero = zero < 0 ? bytes : bytes.first(zero);
    const qsizetype trailer = FindOnUnit(beforeZero, Encoded(encoding, QLatin1StringView("<?xpacket end=")), 0, unit);
    if (trailer >= 0) {
        const QByteArray close = Encoded(encoding, QLatin1StringView("?>"));
        const qsizetype closeAt = FindOnUnit(beforeZero, close, trailer, unit);
        if (closeAt >= 0)
            return closeAt + close.size();
    }
    return beforeZero.size();
}

}  // namespace

bool IsUtf8Packet(QByteArrayView stored)
{
    return EncodingOf(stored).encoding == QStringConverter::Utf8;
}

std::optional<QByteArray> XmpPacketUtf8(QByteArrayView stored)
{
    if (stored.size() > kMaxPacketBytes)
        return std::nullopt;
    const PacketEncoding encoding = EncodingOf(stored);
    const QByteArrayView behindMark = stored.sliced(encoding.markBytes);
    const QByteArrayView packet = behindMark.first(PacketEnd(behindMark, encoding));
    if (encoding.encoding == QStringConverter::Utf8) {
        // Checked as the strict decoder checks, without decoding.
        if (!packet.isValidUtf8())
            return std::nullopt;
        return packet.toByteArray();
    }
    QStringDecoder decoder(encoding.encoding,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(packet);
    if (decoder.hasError())
        return std::nullopt;
    return text.toUtf8();
}

}  // namespace velto
