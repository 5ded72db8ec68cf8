/*
 * Picks three texts out of a run of IPTC records in two steps. FirstTexts walks the records and
 * keeps views of the wanted data; ReadIptcRecords then decodes them. Decoding waits for the whole
 * walk because the character set applies to every text, wherever its record stands. The views own
 * nothing, so the caller's bytes must outlive the call.
 */
#include "metadata/iptc_records.h"

#include "metadata/limits.h"
#include "text/text_trim.h"
#include "text/utf8_text.h"
#include "text/windows_1252.h"

#include <cstdint>
#include <optional>

namespace velto {

namespace {

constexpr qsizetype kHeaderBytes = 5;
constexpr QByteArrayView kUtf8CharacterSet("\x1B%G", 3);

// An empty record still fills its slot, so a later one of the same dataset does not replace it.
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
        // With the top bit set, the other bits give the size of a longer length field, not of the
        // data. Subtracting on the right keeps the sum from passing the end.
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

QString DecodeText(QByteArrayView stored, bool declaredUtf8)
{
    const QByteArrayView text = UpToZero(stored);
    if (declaredUtf8)
        return TrimmedText(DecodeUtf8(text.first(Utf8CappedLength(text, kMaxIptcTextBytes))));
    return TrimmedText(DecodeCappedText(text, kMaxIptcTextBytes, DecodeWindows1252));
}

}  // namespace

IptcValues ReadIptcRecords(QByteArrayView records)
{
    const RawTexts texts = FirstTexts(records);
    const bool declaredUtf8 = texts.characterSet && UpToZero(*texts.characterSet) == kUtf8CharacterSet;
    const auto decoded = [&](const std::optional<QByteArrayView>& raw) {
        return raw ? DecodeText(*raw, declaredUtf8) : QString();
    };
    // The order must match the fields of IptcValues.
    return {decoded(texts.objectName), decoded(texts.caption), decoded(texts.byline)};
}

}  // namespace velto
