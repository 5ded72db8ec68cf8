#include "platform/name_text.h"

#include "platform/code_page.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace velto {

namespace {

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name read as UTF-8, with U+FFFD for what cannot be read, and whether every byte could
// be read. A leading byte-order mark is part of the name and stays in its text.
QString FromUtf8(QByteArrayView name, bool& valid)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(name);
    valid = !decoder.hasError();
    return text;
}

}  // namespace

QString NameText(QByteArrayView name)
{
    if (IsAscii(name))
        return QString::fromLatin1(name);
    bool valid = false;
    QString utf8 = FromUtf8(name, valid);
    if (valid)
        return utf8;
    if (std::optional<QString> ansi = DecodeAnsiStrictly(name.data(), static_cast<std::size_t>(name.size())))
        return std::move(*ansi);
    return utf8;
}

QString PathText(QByteArrayView path)
{
    QString text;
    text.reserve(path.size());
    qsizetype start = 0;
    while (true) {
        const qsizetype slash = path.indexOf('/', start);
        const qsizetype end = slash < 0 ? path.size() : slash;
        text += NameText(path.sliced(start, end - start));
        if (slash < 0)
            return text;
        text += QLatin1Char('/');
        start = slash + 1;
    }
}

}  // namespace velto
