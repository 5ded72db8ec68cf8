/*
 * Decodes UTF-8 through one shared helper whose error flag the strict variant heeds and the
 * lenient one ignores.
 */
#include "platform/utf8_text.h"

#include <QStringDecoder>

#include <algorithm>

namespace velto {

namespace {

QString Decode(QByteArrayView bytes, bool& valid)
{
    // Stateless makes a sequence cut short at the end an error rather than input held back for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The conversion to QString does the decoding, so hasError tells something only afterwards.
    QString text = decoder(bytes);
    valid = !decoder.hasError();
    return text;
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

}  // namespace velto
