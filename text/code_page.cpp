#include "text/code_page.h"

#include "text/utf8_text.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>

namespace velto {

namespace {

constexpr char kAnsiCodePage[] = "CP932";

// One conversion descriptor per direction and thread, opened on first use: opening one
// costs far more than a short conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can and stops at the first byte it cannot convert.
    // Returns false when it stopped there rather than at the end of the input.
    bool convert(const char*& in, std::size_t& inLeft, std::string& out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

QString FromUtf16(const std::string& utf16)
{
    return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size() / 2));
}

// Appends the code page 932 bytes of the UTF-16 units from begin to end, none of them
// ASCII: a "?" for each character the code page cannot hold. Returns the number of "?".
qsizetype EncodeNonAscii(const char16_t* begin, const char16_t* end, std::string& ansi)
{
    qsizetype substituted = 0;
    thread_local Converter encoder(kAnsiCodePage, "UTF-16LE");
    const char* in = reinterpret_cast<const char*>(begin);
    std::size_t inLeft = static_cast<std::size_t>(end - begin) * 2;
    while (inLeft > 0 && !encoder.convert(in, inLeft, ansi)) {
        // Pass over the whole character: both halves of a surrogate pair, or a lone half.
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
        std::size_t skip = 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) {
            const char16_t next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) | (static_cast<unsigned char>(in[3]) << 8));
            if (next >= 0xDC00 && next <= 0xDFFF)
                skip = 4;
        }
        ansi.push_back('?');
        ++substituted;
        in += skip;
        inLeft -= skip;
    }
    return substituted;
}

Converter& Decoder()
{
    thread_local Converter decoder("UTF-16LE", kAnsiCodePage);
    return decoder;
}

}  // namespace

QString DecodeAnsi(const char* bytes, std::size_t length)
{
    // Code page 932 maps every byte below 0x80 to the same code point.
    if (IsAscii(QByteArrayView(bytes, static_cast<qsizetype>(length))))
        return QString::fromLatin1(bytes, static_cast<qsizetype>(length));

    std::string utf16;
    const char* in = bytes;
    std::size_t inLeft = length;
    while (!Decoder().convert(in, inLeft, utf16)) {
        utf16.append("\xFD\xFF", 2);  // U+FFFD, least significant byte first
        ++in;
        --inLeft;
    }
    return FromUtf16(utf16);
}

std::optional<QString> DecodeAnsiStrictly(const char* bytes, std::size_t length)
{
    if (IsAscii(QByteArrayView(bytes, static_cast<qsizetype>(length))))
        return QString::fromLatin1(bytes, static_cast<qsizetype>(length));

    std::string utf16;
    const char* in = bytes;
    std::size_t inLeft = length;
    if (!Decoder().convert(in, inLeft, utf16))
        return std::nullopt;
    return FromUtf16(utf16);
}

qsizetype AppendAnsi(QStringView text, QByteArray& out)
{
    // Every code point below 0x80 is the same byte in code page 932. Such runs are copied as
    // they stand; only the runs between them go through the conversion, which costs far more
    // per character.
    const auto isAscii = [](char16_t unit) { return unit < 0x80; };
    const char16_t* const end = text.utf16() + text.size();
    std::string converted;
    qsizetype substituted = 0;
    for (const char16_t* run = text.utf16(); run < end;) {
        const char16_t* const asciiEnd = std::find_if_not(run, end, isAscii);
        const qsizetype at = out.size();
        out.resize(at + (asciiEnd - run));
        std::copy(run, asciiEnd, out.data() + at);
        run = std::find_if(asciiEnd, end, isAscii);
        if (asciiEnd < run) {
            converted.clear();
            substituted += EncodeNonAscii(asciiEnd, run, converted);
            out.append(converted.data(), static_cast<qsizetype>(converted.size()));
        }
    }
    return substituted;
}

QByteArray EncodeAnsi(const QString& text)
{
    QByteArray ansi;
    ansi.reserve(text.size());
    AppendAnsi(text, ansi);
    return ansi;
}

}  // namespace velto
