#include "metadata/iptc_records.h"

#include "metadata/limits.h"
#include "platform/text_trim.h"
#include "platform/utf8_text.h"
#include "platform/windows_1252.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace velto {

namespace {

constexpr qsizetype kHeaderBytes = 5;
constexpr QByteArrayView kUtf8CharacterSet("\x1B%G", 3);

struct RawTexts {
    std::optional<QByteArrayView> characterSet;  // 1:90
    std::optional<QByteArrayView> objectName;    // 2:05
    std::optional<QByteArrayView> caption;       // 2:120
    std::optional<QByteArrayView> byline;        // 2:80
};

std::optional<QByteArrayView>* SlotOf(RawTexts& texts, std::uint8_t record, std::uint8_t dataset)
{
    if (record == 1 && dataset == 90)
        return &texts.characterSet;
    if (record != 2)
        return nullptr;
    switch (dataset) {
    case 5:
        return &texts.objectName;
    case 120:
        return &texts.caption;
    case 80:
        return &texts.byline;
    default:
        return nullptr;
    }
}

RawTexts FirstTexts(QByteArrayView records)
{
    RawTexts texts;
    qsizetype at = 0;
    while (records.size() - at >= kHeaderBytes && records[at] == '\x1C') {
        const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(records[at + i]); };
        const qsizetype length = (byte(3) << 8) | byte(4);
        if ((length & 0x8000) != 0 || length > records.size() - at - kHeaderBytes)
            break;
        std::optional<QByteArrayView>* slot = SlotOf(texts, byte(1), byte(2));
        if (slot != nullptr && !*slot)
            *slot = records.sliced(at + kHeaderBytes, length);
        at += kHeaderBytes + length;
    }
    return texts;
}

QByteArrayView UpToZero(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.first(zero);
}

// How many of the text's bytes are taken: kMaxIptcTextBytes at most, and fewer when the cap
// cuts a UTF-8 character in two (a whole, valid sequence that starts before the cap and ends
// behind it), which is then left out.
qsizetype TakenLength(QByteArrayView text)
{
    const qsizetype cap = kMaxIptcTextBytes;
    if (text.size() <= cap)
        return text.size();
    for (qsizetype lead = cap - 1; lead >= cap - 3; --lead) {
        const auto byte = static_cast<std::uint8_t>(text[lead]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        const bool cut = lead + length > cap && lead + length <= text.size() &&
                         DecodeUtf8Strictly(text.sliced(lead, length)).has_value();
        return cut ? lead : cap;
    }
    return cap;
}

QString DecodeText(QByteArrayView stored, bool declaredUtf8)
{
    const QByteArrayView text = UpToZero(stored);
    const QByteArrayView capped = text.first(std::min(text.size(), kMaxIptcTextBytes));
    const QByteArrayView taken = text.first(TakenLength(text));
    if (declaredUtf8)
        return TrimmedText(DecodeUtf8(taken));
    // A character cut by the cap is UTF-8 evidence too, even when all before it is ASCII.
    if (taken.size() < capped.size() || !IsAscii(taken)) {
        if (std::optional<QString> utf8 = DecodeUtf8Strictly(taken))
            return TrimmedText(*utf8);
    }
    return TrimmedText(DecodeWindows1252(capped));
}

}  // namespace

IptcValues ReadIptcRecords(QByteArrayView records)
{
    const RawTexts texts = FirstTexts(records);
    const bool declaredUtf8 = texts.characterSet && UpToZero(*texts.characterSet) == kUtf8CharacterSet;
    const auto decoded = [&](const std::optional<QByteArrayView>& raw) {
        return raw ? DecodeText(*raw, declaredUtf8) : QString();
    };
    return {decoded(texts.objectName), decoded(texts.caption), decoded(texts.byline)};
}

}  // namespace velto
