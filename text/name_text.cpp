/*
 * Turns file names and paths from bytes into text, trying the strict decoders before the one that
 * substitutes characters.
 */
#include "text/name_text.h"

#include "text/code_page.h"
#include "text/utf8_text.h"

#include <optional>

namespace velto {

QString NameText(QByteArrayView name)
{
    if (std::optional<QString> utf8 = DecodeUtf8Strictly(name))
        return std::move(*utf8);
    // Must come second: many UTF-8 names are readable as code page 932 too, but as the wrong
    // characters.
    if (std::optional<QString> ansi = DecodeAnsiStrictly(name.data(), static_cast<std::size_t>(name.size())))
        return std::move(*ansi);
    return DecodeUtf8(name);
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
        // Each slash is kept, so "/a//b" keeps its empty names.
        text += QLatin1Char('/');
        start = slash + 1;
    }
}

}  // namespace velto
