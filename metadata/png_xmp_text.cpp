#include "metadata/png_xmp_text.h"

#include "metadata/limits.h"
#include "metadata/zlib_inflate.h"

namespace velto {

namespace {

constexpr QByteArrayView kXmpKeyword("XML:com.adobe.xmp\0", 18);

// The bytes behind the zero byte that ends the text at the start of the bytes, or nothing
// when no zero byte ends it.
std::optional<QByteArrayView> BehindZeroEndedText(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero < 0)
        return std::nullopt;
    return bytes.sliced(zero + 1);
}

}  // namespace

bool IsXmpTextChunk(QByteArrayView chunkData)
{
    return chunkData.startsWith(kXmpKeyword);
}

std::optional<QByteArray> XmpPacketOfTextChunk(QByteArrayView chunkData)
{
    if (!IsXmpTextChunk(chunkData) || chunkData.size() < kXmpKeyword.size() + 2)
        return std::nullopt;
    const char flag = chunkData[kXmpKeyword.size()];
    const char method = chunkData[kXmpKeyword.size() + 1];
    const std::optional<QByteArrayView> behindLanguage = BehindZeroEndedText(chunkData.sliced(kXmpKeyword.size() + 2));
    if (!behindLanguage)
        return std::nullopt;
    const std::optional<QByteArrayView> text = BehindZeroEndedText(*behindLanguage);
    if (!text)
        return std::nullopt;
    if (flag == 0 && text->size() <= kMaxPacketBytes)
        return text->toByteArray();
    if (flag == 1 && method == 0)
        return InflateZlib(*text);
    return std::nullopt;
}

}  // namespace velto
