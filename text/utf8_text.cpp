#include "text/utf8_text.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>

namespace velto {

namespace {

QString Decode(QByteArrayView bytes, bool& valid)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    valid = !decoder.hasError();
    return text;
}

// The length of the UTF-8 sequence that a byte leads; 1 for a byte that leads none.
qsizetype SequenceLength(std::uint8_t lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::optional<QString> DecodeUtf8Strictly(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    bool valid = false;
    QString text = Decode(bytes, valid);
    if (!valid)
        return std::nullopt;
    return text;
}

QString DecodeUtf8(QByteArrayView bytes)
{
    bool valid = false;
    return Decode(bytes, valid);
}

qsizetype Utf8CappedLength(QByteArrayView text, qsizetype cap)
{
    if (text.size() <= cap)
        return text.size();
    // The last lead byte before the cap, among the three bytes a cut sequence can have there.
    for (qsizetype lead = cap - 1; lead >= 0 && lead >= cap - 3; --lead) {
        const auto byte = static_cast<std::uint8_t>(text[lead]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = SequenceLength(byte);
        const bool cut = lead + length > cap && lead + length <= text.size() &&
                         DecodeUtf8Strictly(text.sliced(lead, length)).has_value();
        return cut ? lead : cap;
    }
    return cap;
}

QString DecodeCappedText(QByteArrayView text, qsizetype cap, TextDecoder otherEncoding)
{
    const QByteArrayView capped = text.first(std::min(text.size(), cap));
    // Bytes that are all ASCII hold no lead byte, so the cap cut no character of them.
    if (IsAscii(capped))
        return QString::fromLatin1(capped);
    if (std::optional<QString> utf8 = DecodeUtf8Strictly(text.first(Utf8CappedLength(text, cap))))
        return std::move(*utf8);
    return otherEncoding(capped);
}

}  // namespace velto
