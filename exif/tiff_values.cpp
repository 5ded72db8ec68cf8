#include "exif/tiff_values.h"

#include "platform/code_page.h"
#include "platform/utf8_text.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

constexpr std::uint32_t kInlineValueBytes = 4;
constexpr std::uint32_t kUserCommentCodeBytes = 8;
constexpr std::uint32_t kAsciiValueMaxBytes = 1023;
constexpr std::uint32_t kTextMaxBytes = 1024;

// Today's software writes these texts in UTF-8, older Japanese cameras and software in code
// page 932. Bytes beyond ASCII that are strictly valid UTF-8 are read as UTF-8: Japanese
// code page 932 text almost never is.
QString DecodeSingleByteText(QByteArrayView bytes)
{
    if (std::optional<QString> utf8 = DecodeUtf8Strictly(bytes))
        return std::move(*utf8);
    return DecodeAnsi(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

// Reads n bytes at the position and decodes them up to the first zero byte.
QString ReadZeroEndedText(FileOrderReader& file, std::uint32_t n)
{
    char buffer[kTextMaxBytes];
    file.stream().read(reinterpret_cast<std::uint8_t*>(buffer), n);
    const void* zero = std::memchr(buffer, 0, n);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - buffer) : n;
    return DecodeSingleByteText(QByteArrayView(buffer, static_cast<qsizetype>(length)));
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
    return ReadZeroEndedText(file, std::min(n, kAsciiValueMaxBytes));
}

QString ReadSingleByteText(FileOrderReader& file, std::int64_t TiffBase)
{
    file.moveBy(2);  // the type is not examined
    const std::uint32_t count = file.readUnsigned32();
    MoveToValue(file, count, TiffBase);
    return TrimControlsAndBlanks(ReadZeroEndedText(file, std::min(count, kTextMaxBytes)));
}

QString ReadUtf16Text(FileOrderReader& file, std::int64_t TiffBase)
{
    file.moveBy(2);  // the type is not examined
    const std::uint32_t count = std::min(file.readUnsigned32(), kTextMaxBytes);
    MoveToValue(file, count, TiffBase);
    std::uint8_t bytes[kTextMaxBytes];
    file.stream().read(bytes, count);
    QString text;
    for (std::uint32_t i = 0; i + 1 < count; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return TrimControlsAndBlanks(text);
}

QString TrimControlsAndBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() < 33)
        ++begin;
    while (end > begin && text[end - 1].unicode() < 33)
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace velto
