#include "platform/utf8_text.h"

#include <QStringDecoder>

#include <algorithm>

namespace velto {

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString DecodeUtf8(QByteArrayView bytes, bool& valid)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    valid = !decoder.hasError();
    return text;
}

}  // namespace velto
