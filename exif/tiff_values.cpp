#include "exif/tiff_values.h"

#include "text/code_page.h"
#include "text/text_trim.h"
#include "text/utf8_text.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

constexpr std::uint32_t kInlineValueBytes = 4;
constexpr std::uint32_t kUserCommentCodeBytes = 8;
constexpr std::uint32_t kAsciiValueMaxBytes = 1023;
constexpr std::uint32_t kTextMaxBytes = 1024;
// Behind a cap, the bytes that can complete a UTF-8 character the cap cuts in two.
constexpr std::uint32_t kCutCharacterBytes = 3;

QString DecodeCodePage932(QByteArrayView bytes)
{
    return DecodeAnsi(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

// Reads up to n bytes at the position (a few behind cap too, to see whether the cap cuts a
// character in two) and decodes at most cap of them, up to the first zero byte. Today's
// software writes these texts in UTF-8, older Japanese cameras and software in code page
// 932: bytes beyond ASCII that are strictly valid UTF-8 are read as UTF-8, since Japanese
// code page 932 text almost never is.
QString ReadZeroEndedText(FileOrderReader& file, std::uint32_t n, std::uint32_t cap)
{
    char buffer[kTextMaxBytes + kCutCharacterBytes];
    n = std::min(n, cap + kCutCharacterBytes);
    file.stream().read(reinterpret_cast<std::uint8_t*>(buffer), n);
    const void* zero = std::memchr(buffer, 0, n);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - buffer) : n;
    return DecodeCappedText(QByteArrayView(buffer, static_cast<qsizetype>(length)), cap, DecodeCodePage932);
}

// Moves to a value of count bytes: a value of at most 4 bytes stands in the value field
// itself; a longer one where the value field's offset points.
void MoveToValue(FileOrderReader& file, std::uint32_t count, std::int64_t TiffBase)
{
    if (count > kInlineValueBytes)
        file.seek(TiffBase + file.read32());
}

}  // namespace

QString ReadAsciiValue(FileOrderReader& file, std::uint32_t count, std::int64_t TiffBase)
{
    std::uint32_t n = count;
    if (count > kUserCommentCodeBytes) {
        file.seek(TiffBase + file.read32() + kUserCommentCodeBytes);
        n = count - kUserCommentCodeBytes;
    } else {
        MoveToValue(file, count, TiffBase);
    }
    return ReadZeroEndedText(file, n, kAsciiValueMaxBytes);
}

QString ReadSingleByteText(FileOrderReader& file, std::int64_t TiffBase)
{
    file.moveBy(2);  // the type is not examined
    const std::uint32_t count = file.readUnsigned32();
    MoveToValue(file, count, TiffBase);
    return TrimmedText(ReadZeroEndedText(file, count, kTextMaxBytes));
}

QString ReadUtf16Text(FileOrderReader& file, std::int64_t TiffBase)
{
    file.moveBy(2);  // the type is not examined
    const std::uint32_t fullCount = file.readUnsigned32();
    const std::uint32_t count = std::min(fullCount, kTextMaxBytes);
    MoveToValue(file, fullCount, TiffBase);
    std::uint8_t bytes[kTextMaxBytes];
    file.stream().read(bytes, count);
    QString text;
    bool endedAtZero = false;
    for (std::uint32_t i = 0; i + 1 < count && !endedAtZero; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        endedAtZero = unit == 0;
        if (!endedAtZero)
            text.append(QChar(unit));
    }
    // A cap that falls inside a surrogate pair leaves out its first half too.
    if (fullCount > kTextMaxBytes && !endedAtZero && !text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return TrimmedText(text);
}

}  // namespace velto
