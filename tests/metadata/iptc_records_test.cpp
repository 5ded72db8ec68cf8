/*
 * Checks how IPTC records are turned into a title, a caption and an author: which record counts,
 * where reading ends, how bytes become text and where a long text is cut. The tests build their
 * input with Record and pass it to ReadIptcRecords, most of them comparing all three values at
 * once, so a value that should have stayed empty also shows up.
 */
#include "metadata/iptc_records.h"
#include "tests/metadata/value_printers.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// Layout: lead byte 0x1C, record number, dataset number, then the size in two bytes, high byte
// first; 1,100 bytes give 0x04 0x4C. Data must stay below 32,768 bytes, because the high bit of
// the size marks an extended length.
QByteArray Record(int record, int dataset, const QByteArray& data)
{
    QByteArray bytes;
    bytes.append('\x1C').append(char(record)).append(char(dataset));
    bytes.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return bytes + data;
}

// Dataset 1:90 names the character set, and the escape sequence ESC % G stands for UTF-8.
const QByteArray kUtf8Declared = Record(1, 90, "\x1B%G");

struct RecordsCase {
    const char* what;
    QByteArray records;
    IptcValues expected;
};

TEST(IptcRecords, TakesTheFirstOfEachWantedRecord)
{
    const RecordsCase cases[] = {
        {"each record among others",
         Record(2, 0, QByteArray("\0\x04", 2)) + Record(2, 80, "By-line") + Record(2, 25, "keyword") +
             Record(2, 120, "Caption") + Record(2, 5, "Object name"),
         {"Object name", "Caption", "By-line"}},
        {"repeated by-lines: the first", Record(2, 80, "First") + Record(2, 80, "Second"), {"", "", "First"}},
        {"the first record counts even when blank", Record(2, 5, "  ") + Record(2, 5, "Later"), {}},
        {"trimmed, and ended at a zero byte", Record(2, 5, QByteArray(" \tName \0junk", 12)), {"Name", "", ""}},
        {"the same numbers in another record", Record(1, 5, "Envelope") + Record(3, 80, "Other"), {}},
        {"nothing at all", "", {}},
    };
    for (const RecordsCase& c : cases)
        EXPECT_EQ(ReadIptcRecords(c.records), c.expected) << c.what;
}

TEST(IptcRecords, EndsAtABrokenRecordAndKeepsWhatCameBefore)
{
    const QByteArray before = Record(2, 5, "Kept");
    // Stands behind the broken spot in several cases. Its by-line would show up as the author if
    // reading went on, so the expected author is empty.
    const QByteArray after = Record(2, 80, "Never read");
    // The replace call overwrites bytes 3 and 4, the size field, with 0x8004. The record that does
    // not fit announces 8 bytes and has 7, and the short header lacks the second byte of its size.
    const RecordsCase cases[] = {
        {"an extended length", before + Record(2, 120, "x").replace(3, 2, QByteArray("\x80\x04", 2)) + after,
         {"Kept", "", ""}},
        {"a record that does not fit", before + Record(2, 80, "Too long").chopped(1), {"Kept", "", ""}},
        {"a header cut short", before + QByteArray("\x1C\x02\x50\x00", 4), {"Kept", "", ""}},
        {"zero padding, then records", before + QByteArray(2, '\0') + after, {"Kept", "", ""}},
        {"another lead byte", before + "\x1D" + after.sliced(1), {"Kept", "", ""}},
    };
    for (const RecordsCase& c : cases)
        EXPECT_EQ(ReadIptcRecords(c.records), c.expected) << c.what;
}

TEST(IptcRecords, DecodesUtf8WhenDeclaredOrValidElseWindows1252)
{
    // The byte 0xE9 alone is not valid UTF-8. It becomes é by way of Windows-1252 when UTF-8 is
    // not declared, and U+FFFD when it is, wherever the declaration stands.
    const RecordsCase cases[] = {
        {"Windows-1252, as Western news software writes", Record(2, 120, "\x93Quoted\x94 \x80 caf\xE9 \xA9"),
         {"", "\u201CQuoted\u201D \u20AC caf\u00E9 \u00A9", ""}},
        {"UTF-8 without a declaration", Record(2, 5, "\xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9"), {"日本 café", "", ""}},
        {"declared UTF-8 that is not valid", kUtf8Declared + Record(2, 5, "caf\xE9"), {"caf\uFFFD", "", ""}},
        {"the declaration may come after the text", Record(2, 5, "caf\xE9") + kUtf8Declared, {"caf\uFFFD", "", ""}},
        {"another declared character set", Record(1, 90, "\x1B(B") + Record(2, 5, "caf\xE9"), {"caf\u00E9", "", ""}},
        {"each text decoded on its own", Record(2, 5, "caf\xC3\xA9") + Record(2, 80, "caf\xE9"), {"café", "", "caf\u00E9"}},
    };
    for (const RecordsCase& c : cases)
        EXPECT_EQ(ReadIptcRecords(c.records), c.expected) << c.what;
}

TEST(IptcRecords, TakesAtMost1024BytesAndDropsAUtf8CharacterTheCapCuts)
{
    const QByteArray nichi = "\xE6\x97\xA5";  // 日
    const QByteArray cutAtOne = nichi.repeated(341) + nichi;   // 1,023 bytes, then one cut after 1 byte
    // In all 1,025 bytes: the cap of 1,024 keeps "aa", 340 whole characters and two bytes of the
    // last one, which are dropped.
    const QByteArray cutAtTwo = "aa" + nichi.repeated(341);         // 1,022 bytes, then one cut after 2 bytes
    const QString kept = QString::fromUtf8(nichi.repeated(341));
    // In the Windows-1252 case 0xE9 is byte 1,024. It looks like the start of a three-byte UTF-8
    // character, but the text has only one byte after it, so it is not UTF-8 and the é stays.
    const struct {
        const char* what;
        QByteArray records;
        QString expected;
    } cases[] = {
        {"ASCII", Record(2, 5, QByteArray(1100, 'a')), QString(1024, u'a')},
        {"a character cut after its first byte", Record(2, 5, cutAtOne), kept},
        {"a character cut after its second byte", Record(2, 5, cutAtTwo), "aa" + QString::fromUtf8(nichi.repeated(340))},
        {"the same, declared UTF-8", kUtf8Declared + Record(2, 5, cutAtOne), kept},
        {"ASCII, then a character the cap cuts", Record(2, 5, QByteArray(1023, 'b') + "\xC3\xA9"), QString(1023, u'b')},
        {"UTF-8 that ends exactly at the cap", Record(2, 5, QByteArray(1021, 'c') + nichi),
         QString(1021, u'c') + QString::fromUtf8(nichi)},
        {"Windows-1252 loses no character", Record(2, 5, QByteArray(1023, 'd') + "\xE9\xA9"),
         QString(1023, u'd') + QString(u'\u00E9')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIptcRecords(c.records).objectName, c.expected) << c.what;
}

}  // namespace
}  // namespace velto
