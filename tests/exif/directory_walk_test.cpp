/*
 * Builds small photographs byte by byte, has a record read from them and compares the resulting
 * line, so that the directory walk, the choice between tags and the formatting of the fields are
 * checked together. Most tests fill a TiffBuilder, wrap its bytes with JpegWithExif and pass them
 * to RecordHarness::line; the tests of segment limits assemble the JPEG by hand. An empty result
 * stands for no line, which is what a file gives when Exif columns are chosen and none of their
 * values is found. Selected columns and options stay in the harness from one call to the next.
 */
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace velto {
namespace {

using test::Bytes;
using test::ByteOrder;
using test::Ifd;
using test::JpegWithExif;
using test::RecordHarness;
using test::TiffBuilder;

// Tags of all directories share one list because a test may put a tag into a directory where it
// does not usually stand; 1 to 4 are the GPS tags.
enum : std::uint16_t {
    kLatRef = 1, kLat = 2, kLonRef = 3, kLon = 4, kDescription = 0x010E, kModel = 0x0110, kDateTime = 0x0132,
    kArtist = 0x013B, kExifPointer = 0x8769, kGpsPointer = 0x8825, kOriginal = 0x9003, kDigitized = 0x9004,
    kXpTitle = 0x9C9B, kXpComment = 0x9C9C, kXpAuthor = 0x9C9D,
};

// Degrees, minutes and seconds as numerator and denominator. The seconds 1234/100 are 12.34 and
// come out as 12.3, so the expected texts also show the cut to one decimal.
const test::RationalParts kTokyoLatitude{{35, 1}, {39, 1}, {1234, 100}};
const test::RationalParts kTokyoLongitude{{139, 1}, {44, 1}, {35, 10}};

// Holds a value for every Exif-based column. The three dates differ, so the line tells which tag
// was taken, and the builder is returned unbuilt so that a caller can still change its order mark.
TiffBuilder FullTiff(ByteOrder order)
{
    TiffBuilder tiff(order);
    tiff.text(Ifd::Zero, kDescription, "Title")
        .text(Ifd::Zero, kModel, "Model X")
        .text(Ifd::Zero, kDateTime, "2020:01:01 01:01:01")
        .text(Ifd::Zero, kArtist, "Artist")
        .text(Ifd::Exif, kOriginal, "2020:02:02 02:02:02")
        .text(Ifd::Exif, kDigitized, "2020:03:03 03:03:03")
        .text(Ifd::Gps, kLatRef, "N")
        .rationals(Ifd::Gps, kLat, kTokyoLatitude)
        .text(Ifd::Gps, kLonRef, "E")
        .rationals(Ifd::Gps, kLon, kTokyoLongitude);
    return tiff;
}

// The walk must turn both files into the same text, although every number in them is stored the
// other way round.
TEST(ReadExifRecord, BothByteOrdersGiveTheSameLine)
{
    // With nothing selected the line has all eight columns. The date is the one of kOriginal, and
    // the comma at the end leaves the last field, the time stamp, empty and without quotes.
    RecordHarness harness;
    const QString expected = QStringLiteral(
        "\"Title\",\"2020:02:02 02:02:02\",\"北緯35度39分12.3秒東経139度44分3.5秒\",\"Model X\",\"Artist\",\"F\",\"a.jpg\",");
    EXPECT_EQ(harness.line(JpegWithExif(FullTiff(ByteOrder::Intel).build())), expected);
    EXPECT_EQ(harness.line(JpegWithExif(FullTiff(ByteOrder::Motorola).build())), expected);
    // Any mark other than "II" reads in Motorola order.
    EXPECT_EQ(harness.line(JpegWithExif(FullTiff(ByteOrder::Motorola).orderMark("XY").build())), expected);
}

TEST(ReadExifRecord, SplitsThePlaceAndUsesTheDateOptions)
{
    // Fields follow the order of the selection, here the place before the date. Splitting makes
    // two quoted fields of the one place column, and the slashes replace only the colons of the
    // date, not those of the time.
    RecordHarness harness;
    harness.select({Column::ShootingPlace, Column::ShootingDate});
    harness.options.splitLatitudeLongitude = true;
    harness.options.DateSlash = true;
    EXPECT_EQ(harness.line(JpegWithExif(FullTiff(ByteOrder::Intel).build())),
              QStringLiteral("\"北緯35度39分12.3秒\",\"東経139度44分3.5秒\",\"2020/02/02 02:02:02\""));
}

struct TitleCase {
    const char* what;
    std::function<void(TiffBuilder&)> build;
    const char* title;  // the title field, quotes included; nullptr for no line
};

TEST(ReadExifRecord, TitleFallsBackFromDescriptionToCommentToWindowsTags)
{
    // Most cases hold two sources at once, so the result shows which one wins. A text of spaces
    // counts as missing and lets the next source through. The character code with zero bytes is
    // given its length of 8, since a plain literal would end at the first zero.
    const TitleCase cases[] = {
        {"description first", [](TiffBuilder& t) { t.text(Ifd::Zero, kDescription, "Desc").userComment("ASCII", "Comment"); }, "\"Desc\""},
        {"blank description", [](TiffBuilder& t) { t.text(Ifd::Zero, kDescription, "   ").userComment(std::string("ASCII\0\0\0", 8), "Comment"); }, "\"Comment\""},
        {"xp title", [](TiffBuilder& t) { t.utf16(Ifd::Zero, kXpTitle, u"夏の海").utf16(Ifd::Zero, kXpComment, u"メモ"); }, "\"夏の海\""},
        {"blank xp title", [](TiffBuilder& t) { t.utf16(Ifd::Zero, kXpTitle, u"  ").utf16(Ifd::Zero, kXpComment, u"メモ"); }, "\"メモ\""},
        {"comment beats xp", [](TiffBuilder& t) { t.utf16(Ifd::Zero, kXpTitle, u"XP").userComment("ASCII", "Comment"); }, "\"Comment\""},
        {"quote in title", [](TiffBuilder& t) { t.text(Ifd::Zero, kDescription, "say \"cheese\""); }, "\"say \"\"cheese\"\"\""},
        {"nothing", [](TiffBuilder& t) { t.text(Ifd::Zero, kModel, "M"); }, nullptr},
    };
    RecordHarness harness;
    harness.select({Column::Title});
    for (const TitleCase& c : cases) {
        TiffBuilder tiff;
        c.build(tiff);
        // QString() equals any empty string, so this comparison does not tell a null line from an
        // empty one.
        EXPECT_EQ(harness.line(JpegWithExif(tiff.build())), c.title ? QString::fromUtf8(c.title) : QString()) << c.what;
    }
}

TEST(ReadExifRecord, SingleByteTextsAreUtf8WhenStrictlyValidElseCodePage932)
{
    // One bad sequence sends the whole text to code page 932, not just the bad part: E5 A4 8F
    // alone would be 夏, but with E3 81 cut off behind it the bytes are paired anew as E5 A4, 8F E3
    // and a lone 81, giving 螟上 and a replacement character. The literal "a\x80" "b" is split
    // because the b would otherwise be taken as a further hex digit.
    const struct {
        const char* what;
        std::string bytes;
        const char16_t* text;
    } cases[] = {
        {"UTF-8 Japanese", "\xE5\xA4\x8F\xE3\x81\xAE\xE5\x86\x99\xE7\x9C\x9F", u"夏の写真"},
        {"code page 932 Japanese", "\x89\xC4\x82\xCC\x8E\xCA\x90\x5E", u"夏の写真"},
        {"UTF-8 outside code page 932", "Portr\xC3\xA4tt p\xC3\xA5 Eva \xED\x95\x9C", u"Porträtt på Eva 한"},
        {"UTF-8 beyond the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"Latin-1 bytes", "Portr\xE4tt caf\xE9", u"Portr舩t caf\uFFFD"},
        {"a lone continuation byte", "a\x80" "b", u"a\uFFFDb"},
        {"an overlong form", "\xC0\xAF", u"ﾀｯ"},
        {"a surrogate", "\xED\xA0\x80", u"恝\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uE33F\uFFFD\uFFFD"},
        {"a sequence cut by the end", "\xE5\xA4\x8F\xE3\x81", u"螟上\uFFFD"},
        {"plain ASCII", "Canon EOS 40D", u"Canon EOS 40D"},
    };
    RecordHarness harness;
    harness.select({Column::Title, Column::CameraModel, Column::Author});
    for (const auto& c : cases) {
        // The same bytes go into title, model and author, so one expected field serves three times
        // and shows that all three texts are decoded alike.
        const QString field = QLatin1Char('"') + QStringView(c.text).toString() + QLatin1Char('"');
        TiffBuilder tiff;
        tiff.text(Ifd::Zero, kDescription, c.bytes).text(Ifd::Zero, kModel, c.bytes).text(Ifd::Zero, kArtist, c.bytes);
        EXPECT_EQ(harness.line(JpegWithExif(tiff.build())), field + QLatin1Char(',') + field + QLatin1Char(',') + field)
            << c.what;
        // The user comment's character code does not change how its bytes are read.
        for (const std::string& code : {std::string("ASCII\0\0\0", 8), std::string("UNICODE\0", 8), std::string(8, '\0')}) {
            TiffBuilder comment;
            comment.userComment(code, c.bytes);
            // Only the title can come from the user comment; model and author stay empty, which
            // leaves the two commas.
            EXPECT_EQ(harness.line(JpegWithExif(comment.build())), field + QStringLiteral(",,")) << c.what << ", user comment";
        }
    }
}

TEST(ReadExifRecord, AuthorIsArtistThenWindowsAuthor)
{
    RecordHarness harness;
    harness.select({Column::Author});
    TiffBuilder both;
    both.text(Ifd::Zero, kArtist, "Artist").utf16(Ifd::Zero, kXpAuthor, u"山田");
    EXPECT_EQ(harness.line(JpegWithExif(both.build())), QStringLiteral("\"Artist\""));
    TiffBuilder xpOnly;
    // The artist entry is present but empty, and must not keep the Windows author from being used.
    xpOnly.text(Ifd::Zero, kArtist, "").utf16(Ifd::Zero, kXpAuthor, u"山田");
    EXPECT_EQ(harness.line(JpegWithExif(xpOnly.build())), QStringLiteral("\"山田\""));
}

TEST(ReadExifRecord, DatePriorityPrefersOneTagAndFallsBackToTheLastMet)
{
    // Priority 0 prefers kOriginal, 1 kDigitized and 2 kDateTime. Without the preferred tag, a
    // date of the Exif directory replaces the one of IFD0: priority 0 with kDateTime and
    // kDigitized gives 2020:03:03. With priority 2 and no kDateTime, kOriginal is expected
    // although kDigitized is there too.
    const struct {
        int priority;
        bool dateTime, original, digitized;
        const char* expected;
    } cases[] = {
        {0, true, true, true, "2020:02:02"},
        {1, true, true, true, "2020:03:03"},
        {2, true, true, true, "2020:01:01"},
        {0, true, false, true, "2020:03:03"},
        {2, false, true, true, "2020:02:02"},
        {1, true, true, false, "2020:02:02"},
        {0, true, false, false, "2020:01:01"},
    };
    RecordHarness harness;
    harness.select({Column::ShootingDate});
    for (const auto& c : cases) {
        TiffBuilder tiff;
        if (c.dateTime)
            tiff.text(Ifd::Zero, kDateTime, "2020:01:01");
        if (c.original)
            tiff.text(Ifd::Exif, kOriginal, "2020:02:02");
        if (c.digitized)
            tiff.text(Ifd::Exif, kDigitized, "2020:03:03");
        harness.options.DatePriority = static_cast<DatePriority>(c.priority);
        EXPECT_EQ(harness.line(JpegWithExif(tiff.build())), QLatin1Char('"') + QString::fromUtf8(c.expected) + QLatin1Char('"'))
            << "priority " << c.priority << " expected " << c.expected;
    }
}

// Folder and file name ask the walk for no value, so nothing missing from the Exif data can
// withhold the line, as it does once an Exif-based column is chosen.
TEST(ReadExifRecord, OnlyFileColumnsNeedNoExifAtAll)
{
    RecordHarness harness;
    harness.select({Column::Folder, Column::FileName});
    // An Exif segment whose TIFF data is nonsense still gives the line.
    const Bytes garbage(40, 0xEE);
    EXPECT_EQ(harness.line(JpegWithExif(garbage), QStringLiteral("写真")), QStringLiteral("\"写真\",\"a.jpg\""));
}

TEST(ReadExifRecord, AFileWithoutAWantedValueGivesNoLine)
{
    // The file name is known for every file, but it does not earn a line by itself when the chosen
    // model is missing.
    RecordHarness harness;
    harness.select({Column::CameraModel, Column::FileName});
    TiffBuilder withModel;
    withModel.text(Ifd::Zero, kModel, "D70");
    EXPECT_EQ(harness.line(JpegWithExif(withModel.build())), QStringLiteral("\"D70\",\"a.jpg\""));
    TiffBuilder otherValues;
    // The artist has a value but is not selected, and a model entry with an empty text counts as
    // no model.
    otherValues.text(Ifd::Zero, kArtist, "A").text(Ifd::Zero, kModel, "", 1);
    EXPECT_EQ(harness.line(JpegWithExif(otherValues.build())), QString());
    // IFD1 commonly describes the thumbnail; a model found only there does not count.
    TiffBuilder modelInIfd1;
    modelInIfd1.text(Ifd::Zero, kArtist, "A").text(Ifd::One, kModel, "D70");
    EXPECT_EQ(harness.line(JpegWithExif(modelInIfd1.build())), QString());
}

// A tag is recognised by its number alone: the coordinates stand in the Exif directory itself and
// are still taken as the place.
TEST(ReadExifRecord, TagsAreKnownInAnyDirectoryAndReadWhateverTheirType)
{
    RecordHarness harness;
    harness.select({Column::ShootingPlace, Column::CameraModel});
    // The GPS directory is reached through a pointer in the Exif directory, and the model
    // entry claims to be a SHORT.
    TiffBuilder tiff;
    // Four bytes fit into the entry, so its value field holds the text itself and not an offset.
    // In Intel order 0x00443730 is stored as 30 37 44 00.
    tiff.raw(Ifd::Zero, kModel, 3, 4, 0x00443730)  // "07D\0" read as bytes of the value field
        .rationals(Ifd::Exif, kLat, kTokyoLatitude)
        .text(Ifd::Exif, kLatRef, "n")  // lower case: no hemisphere word
        .rationals(Ifd::Exif, kLon, kTokyoLongitude);
    EXPECT_EQ(harness.line(JpegWithExif(tiff.build())),
              QStringLiteral("\"35度39分12.3秒139度44分3.5秒\",\"07D\""));
}

TEST(ReadExifRecord, PartialGpsDataStillGivesAWellFormedPlace)
{
    using Setup = std::function<void(TiffBuilder&)>;
    // A reference without its coordinate still gives its word as long as the other coordinate
    // exists, as 西経 in the first case. With no coordinate at all there is no place, and the field
    // stays empty and unquoted; when split it still takes two fields, so the columns behind it do
    // not shift. Parts of 0/0 count as present coordinates but add no text, so only the words
    // remain.
    const struct {
        const char* what;
        Setup build;
        const char* joined;
        const char* split;
    } cases[] = {
        {"latitude only", [](TiffBuilder& t) { t.text(Ifd::Gps, kLatRef, "S").rationals(Ifd::Gps, kLat, kTokyoLatitude).text(Ifd::Gps, kLonRef, "W"); },
         "\"南緯35度39分12.3秒西経\"", "\"南緯35度39分12.3秒\",\"西経\""},
        {"longitude only", [](TiffBuilder& t) { t.text(Ifd::Gps, kLonRef, "E").rationals(Ifd::Gps, kLon, kTokyoLongitude); },
         "\"東経139度44分3.5秒\"", "\"\",\"東経139度44分3.5秒\""},
        {"longitude before latitude", [](TiffBuilder& t) { t.rationals(Ifd::Gps, kLon, kTokyoLongitude).rationals(Ifd::Gps, kLat, kTokyoLatitude); },
         "\"35度39分12.3秒139度44分3.5秒\"", "\"35度39分12.3秒\",\"139度44分3.5秒\""},
        {"references without coordinates", [](TiffBuilder& t) { t.text(Ifd::Gps, kLatRef, "N").text(Ifd::Gps, kLonRef, "E").text(Ifd::Zero, kModel, "M"); },
         "", ","},
        {"all rationals 0/0", [](TiffBuilder& t) { t.text(Ifd::Gps, kLatRef, "N").rationals(Ifd::Gps, kLat, {{0, 0}, {0, 0}, {0, 0}}).text(Ifd::Gps, kLonRef, "E").rationals(Ifd::Gps, kLon, {{0, 0}, {0, 0}, {0, 0}}); },
         "\"北緯東経\"", "\"北緯\",\"東経\""},
    };
    RecordHarness harness;
    harness.select({Column::ShootingPlace, Column::CameraModel});
    for (const auto& c : cases) {
        TiffBuilder tiff;
        c.build(tiff);
        const Bytes photograph = JpegWithExif(tiff.build());
        for (const bool split : {false, true}) {
            harness.options.splitLatitudeLongitude = split;
            // That case has no place, so without a model it would give no line to compare. The
            // std::string makes this a comparison of the text and not of two pointers.
            const QString model = c.what == std::string("references without coordinates") ? QStringLiteral("\"M\"") : QString();
            EXPECT_EQ(harness.line(photograph), QString::fromUtf8(split ? c.split : c.joined) + QLatin1Char(',') + model)
                << c.what << (split ? " split" : " joined");
        }
    }
}

TEST(ReadExifRecord, GpsPartsAreUnsignedUnlessTheEntrySaysSrational)
{
    using Setup = std::function<void(TiffBuilder&, const test::RationalParts&)>;
    const Setup unsignedType = [](TiffBuilder& t, const test::RationalParts& parts) { t.rationals(Ifd::Gps, kLat, parts); };
    const Setup signedType = [](TiffBuilder& t, const test::RationalParts& parts) { t.srationals(Ifd::Gps, kLat, parts); };
    // Read as signed, 2564660003 would become -1730307293 and the seconds -17.3 instead of 25.6.
    // For the same reason a denominator of 4294967295 must stay large: 35 divided by it shows as
    // 0度, whereas a truly negative denominator, in the last case, drops the degrees altogether.
    const struct {
        const char* what;
        Setup build;
        test::RationalParts parts;
        const char* place;
    } cases[] = {
        {"seconds above 2^31", unsignedType, {{47, 1}, {12, 1}, {2564660003, 100000000}}, "\"北緯47度12分25.6秒\""},
        {"every part at the top", unsignedType, {{4294967295, 1}, {4294967295, 4294967295}, {0, 1}}, "\"北緯4294967296度1分0秒\""},
        {"a denominator of all ones", unsignedType, {{35, 4294967295}, {39, 1}, {1234, 100}}, "\"北緯0度39分12.3秒\""},
        {"SRATIONAL negative", signedType, {{-35, 1}, {-39, 1}, {-123, 10}}, "\"北緯-35度-39分-12.3秒\""},
        {"SRATIONAL negative denominator", signedType, {{35, -1}, {39, 1}, {1234, 100}}, "\"北緯39分12.3秒\""},
    };
    RecordHarness harness;
    harness.select({Column::ShootingPlace});
    for (const auto& c : cases) {
        // The top bit that decides the sign lies in the last byte of a number in Intel order and
        // in the first in Motorola order, so each case runs in both.
        for (const ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
            TiffBuilder tiff(order);
            tiff.text(Ifd::Gps, kLatRef, "N");
            c.build(tiff, c.parts);
            EXPECT_EQ(harness.line(JpegWithExif(tiff.build())), QString::fromUtf8(c.place))
                << c.what << (order == ByteOrder::Intel ? " (Intel)" : " (Motorola)");
        }
    }
}

// A JPEG whose APP1 segment declares the given length, followed by the TIFF data.
Bytes WithApp1Length(const Bytes& tiff, std::uint16_t length)
{
    // A JPEG stores the segment length high byte first, whatever the order of the TIFF data
    // inside. The length is written as given and need not match the bytes that follow, which lets
    // a test place the segment end where it likes.
    const Bytes header{0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), 'E', 'x', 'i', 'f', 0, 0};
    return test::JpegBuilder().raw(header).raw(tiff).build();
}

// What counts is where the directory holding the pointer ends. With length 42 the Exif directory
// lies wholly behind the segment end and its date is still read.
TEST(ReadExifRecord, SubDirectoriesAreReadOnlyWhileTheWalkStaysInsideTheSegment)
{
    RecordHarness harness;
    harness.select({Column::ShootingDate});
    TiffBuilder tiff;
    tiff.text(Ifd::Zero, kArtist, "A").text(Ifd::Exif, kOriginal, "2020:02:02");
    const Bytes data = tiff.build();
    // IFD0 (at 8, one entry plus the pointer) ends at TIFF offset 8 + 2 + 24 = 34: file offset
    // 2 (SOI) + 10 (marker, length, "Exif\0\0") + 34 = 46. The segment end is 4 + length.
    EXPECT_EQ(harness.line(WithApp1Length(data, 42)), QStringLiteral("\"2020:02:02\""));
    // Length 41 ends the segment at 45, one byte before IFD0 ends at 46, so the pointer is not
    // followed. The artist is not selected, hence no line.
    EXPECT_EQ(harness.line(WithApp1Length(data, 41)), QString());
}

TEST(ReadExifRecord, NoSubDirectoryIsReadBehindPosition65536)
{
    RecordHarness harness;
    harness.select({Column::ShootingDate});
    // The order must be Intel, because the new IFD0 offset is patched in below with its low byte
    // first.
    TiffBuilder tiff(ByteOrder::Intel);
    tiff.text(Ifd::Exif, kOriginal, "2020:02:02");
    const Bytes data = tiff.build();  // header, IFD0 at 8 (the pointer alone: 18 bytes), Exif at 26
    // A 30000-byte APP2 puts the TIFF header at file position 2 + 30004 + 10 = 30016, and the
    // APP1 segment, declared at full length, ends far behind 65536.
    const std::int64_t tiffBase = 30016;
    // The last position that still allows a sub-directory, and the first that does not.
    for (const std::int64_t ifd0End : {65536, 65537}) {
        // Move IFD0 so that its last entry ends at ifd0End; the rest stays where it was.
        const std::int64_t ifd0 = ifd0End - 14 - tiffBase;
        // The Exif directory keeps its place at 26, and offsets count from the TIFF header, so the
        // copied pointer stays right although IFD0 moves.
        Bytes moved(data.begin(), data.end());
        // 18 bytes are the count (2), one entry (12) and the link to the next directory (4). The
        // 14 subtracted above leaves the link out: for 65536, IFD0 goes to 65536 - 14 - 30016 =
        // 35506.
        moved.resize(static_cast<std::size_t>(ifd0 + 18), 0);
        std::copy(data.begin() + 8, data.begin() + 26, moved.begin() + ifd0);
        // With the old place cleared, a date can only be found by way of the moved directory.
        std::fill(moved.begin() + 8, moved.begin() + 26, 0);
        for (std::size_t i = 0; i < 4; ++i)
            moved[4 + i] = static_cast<std::uint8_t>(ifd0 >> (8 * i));
        // The APP1 marker is at 30006, so the declared 65535 bytes put the segment end at 30006 +
        // 2 + 65535 = 95543. The segment limit is thus out of play and only position 65536 can
        // stop the walk.
        const Bytes photograph = test::JpegBuilder()
                                     .segment(0xE2, Bytes(30000, 0))
                                     .raw({0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x', 'i', 'f', 0, 0})
                                     .raw(moved)
                                     .build();
        EXPECT_EQ(harness.line(photograph), ifd0End <= 65536 ? QStringLiteral("\"2020:02:02\"") : QString()) << ifd0End;
    }
}

TEST(ReadExifRecord, LoopingAndRepeatedPointersEndAfterThreeDirectories)
{
    RecordHarness harness;
    harness.select({Column::Title, Column::ShootingDate});
    // IFD0 points to itself twice and to a real Exif directory third: that one is never read.
    TiffBuilder looping;
    // Offset 8 is IFD0 itself. If the real Exif directory were read, the date would be 2020:02:02,
    // which is preferred by default; 2020:01:01 shows that the walk had ended before it.
    looping.raw(Ifd::Zero, kExifPointer, 4, 1, 8).raw(Ifd::Zero, kGpsPointer, 4, 1, 8).text(Ifd::Zero, kDateTime, "2020:01:01")
        .text(Ifd::Exif, kOriginal, "2020:02:02");
    EXPECT_EQ(harness.line(JpegWithExif(looping.build())), QStringLiteral(",\"2020:01:01\""));
}

TEST(ReadExifRecord, WildOffsetsAndCountsGiveEmptyValuesNeverACrash)
{
    RecordHarness harness;  // all eight columns
    // The numbers sit at the edge of 32 bits: 0x7FFFFFF0 plus 100 passes the largest signed value,
    // and 0x80000000 is negative when read as signed. The first two cases yield no value and so no
    // line. In the third the coordinate entries exist, which makes the place present but empty, in
    // quotes, and that is enough for a line.
    const struct {
        const char* what;
        std::function<void(TiffBuilder&)> build;
        const char* line;
    } cases[] = {
        {"offsets past the end", [](TiffBuilder& t) { t.raw(Ifd::Zero, kModel, 2, 100, 0x7FFFFFF0).raw(Ifd::Zero, kExifPointer, 4, 1, 0x80000000); }, ""},
        {"huge counts", [](TiffBuilder& t) { t.raw(Ifd::Zero, kArtist, 2, 0xFFFFFFFF, 0x7FFFFFF0).raw(Ifd::Exif, 0x9286, 7, 0xFFFFFFFF, 0x7FFFFFF0); }, ""},
        {"coordinates nowhere", [](TiffBuilder& t) { t.raw(Ifd::Gps, kLat, 5, 3, 0x7FFFFF00).raw(Ifd::Gps, kLon, 5, 3, 0x7FFFFFFF); },
         ",,\"\",,,\"F\",\"a.jpg\","},
    };
    for (const auto& c : cases) {
        TiffBuilder tiff;
        c.build(tiff);
        EXPECT_EQ(harness.line(JpegWithExif(tiff.build())), QString::fromUtf8(c.line)) << c.what;
    }
    // An IFD0 that claims 65535 entries in a short file: the walk reads zeros and ends.
    const Bytes tiny{'I', 'I', 42, 0, 8, 0, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(harness.line(JpegWithExif(tiny)), QString());
}

}  // namespace
}  // namespace velto
