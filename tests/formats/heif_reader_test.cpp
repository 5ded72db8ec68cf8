#include "formats/heif_reader.h"
#include "formats/iso_boxes.h"

#include "tests/fixtures/block_reading.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace velto {
namespace {

using namespace test;

const Bytes kTiff = EveryValueTiff(ByteOrder::Motorola);

std::optional<Bytes> HeifBlock(const Bytes& file)
{
    return FoundBlock(file, StartsWithFileTypeBox, FindHeifExifBlock);
}

// The position of a box's size field, found by its type.
std::size_t SizeOf(const Bytes& file, const std::string& type, std::size_t from = 0)
{
    return TypeAt(file, type, from) - 4;
}

TEST(HeifReader, FindsTheExifItemInEveryLayoutOfItsBoxes)
{
    const struct {
        const char* name;
        HeifLayout layout;
    } cases[] = {
        {"iloc version 0", {.ilocVersion = 0}},
        {"iloc version 1", {.ilocVersion = 1}},
        {"iloc version 2, 32-bit item ids and count", {.ilocVersion = 2}},
        {"64-bit offsets and lengths", {.offsetSize = 8, .lengthSize = 8}},
        {"offsets from a 32-bit base offset", {.baseOffsetSize = 4}},
        {"a 64-bit base offset and no offsets", {.offsetSize = 0, .baseOffsetSize = 8}},
        {"an index with every extent", {.ilocVersion = 2, .indexSize = 8}},
        {"length 0: to the end of the file", {.lengthSize = 0}},
        {"infe version 3, 32-bit item ids", {.infeVersion = 3}},
        {"the payload in three extents, stored out of order", {.extents = 3}},
        {"iloc ahead of iinf", {.ilocFirst = true}},
        {"no identifier between the offset field and the block", {.payloadPrefix = {0, 0, 0, 0}}},
        {"64-bit box sizes", {.largeBoxes = true}},
        {"mdat of size 0, to the end of the file", {.mdatToEnd = true}},
        {"the payload far behind the first block", {.imageSize = 200'000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeifBlock(HeifWithExif(kTiff, c.layout)), kTiff) << c.name;
    }

    // Version 0 has no index size: the low half of that byte is not examined.
    Bytes reserved = HeifWithExif(kTiff, {.ilocVersion = 0});
    reserved[TypeAt(reserved, "iloc") + 9] |= 0x03;
    EXPECT_EQ(HeifBlock(reserved), kTiff);
}

TEST(HeifReader, ARecordLineIsThatOfAJpegHoldingTheSameBlock)
{
    RecordHarness harness;
    for (const ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        const Bytes tiff = EveryValueTiff(order);
        ASSERT_FALSE(harness.jpegLine(tiff, QStringLiteral("a.heic")).isEmpty());
        EXPECT_EQ(harness.line(HeifWithExif(tiff), QStringLiteral("F"), QStringLiteral("a.heic")),
                  harness.jpegLine(tiff, QStringLiteral("a.heic")));
        EXPECT_EQ(harness.line(HeifWithExif(tiff, {.extents = 4}), QStringLiteral("F"), QStringLiteral("a.avif")),
                  harness.jpegLine(tiff, QStringLiteral("a.avif")));
    }
}

TEST(HeifReader, ADamagedOrUnusualFileGivesNoRecord)
{
    const Bytes whole = HeifWithExif(kTiff);
    ASSERT_EQ(HeifBlock(whole), kTiff);
    const auto changed = [&](const std::function<void(Bytes&)>& change, const HeifLayout& layout = {}) {
        Bytes file = HeifWithExif(kTiff, layout);
        change(file);
        return file;
    };
    const auto rename = [](const std::string& from, const std::string& to) {
        return [=](Bytes& file) { std::copy(to.begin(), to.end(), file.begin() + static_cast<std::ptrdiff_t>(TypeAt(file, from))); };
    };
    const auto ilocByte = [](std::size_t index, std::uint8_t value) {
        return [=](Bytes& file) { file[TypeAt(file, "iloc") + 4 + index] = value; };
    };
    // The Exif item's id in its infe (version 2: the id, a protection index, the type).
    const auto exifItemId = [](std::uint32_t id) {
        return [=](Bytes& file) { PutBigEndian(file, TypeAt(file, "Exif") - 4, id, 2); };
    };
    const auto none = [](Bytes&) {};

    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"not beginning with ftyp", changed(rename("ftyp", "free"))},
        {"no meta box", changed(rename("meta", "free"))},
        {"no Exif item", changed(rename("Exif", "mime"))},
        {"the Exif item in an infe of version 1",
         changed([](Bytes& file) { file[TypeAt(file, "infe", TypeAt(file, "infe") + 4) + 4] = 1; })},
        {"no iloc box", changed(rename("iloc", "free"))},
        {"the Exif item missing from iloc", changed(exifItemId(7))},
        {"iinf past its parent", changed([](Bytes& file) { PutBigEndian(file, SizeOf(file, "iinf"), 5000, 4); })},
        {"meta past the end of the file", changed([](Bytes& file) { PutBigEndian(file, SizeOf(file, "meta"), 1u << 20, 4); })},
        {"a box claiming 4 GiB", changed([](Bytes& file) { PutBigEndian(file, SizeOf(file, "meta"), 0xFFFFFFF0, 4); })},
        {"a 64-bit size past its parent",
         changed([](Bytes& file) { PutBigEndian(file, TypeAt(file, "meta") + 4, 1ULL << 63, 8); }, {.largeBoxes = true})},
        {"a 64-bit size smaller than its header",
         changed([](Bytes& file) { PutBigEndian(file, TypeAt(file, "meta") + 4, 12, 8); }, {.largeBoxes = true})},
        {"a box smaller than its header", changed([](Bytes& file) { PutBigEndian(file, SizeOf(file, "iinf"), 4, 4); })},
        {"an infe too short for its fields", changed([](Bytes& file) { PutBigEndian(file, SizeOf(file, "infe"), 14, 4); })},
        {"iloc version 3", changed(ilocByte(0, 3), {.ilocVersion = 2})},
        {"iloc version 255", changed(ilocByte(0, 255), {.ilocVersion = 2})},
        {"offset size 2", changed(none, {.offsetSize = 2})},
        {"length size 1", changed(none, {.lengthSize = 1})},
        {"base offset size 2", changed(none, {.baseOffsetSize = 2})},
        {"index size 2", changed(ilocByte(5, 0x02), {.ilocVersion = 2, .indexSize = 4})},
        {"offset size 15", changed(ilocByte(4, 0xF4))},
        {"construction method 1 (kept in idat)", changed(none, {.constructionMethod = 1})},
        {"data reference 1 (kept in another file)", changed(none, {.dataReference = 1})},
        {"an extent past the end of the file", changed([](Bytes& file) { file.pop_back(); })},
        {"an extent past the end, in pieces", changed([](Bytes& file) { file.pop_back(); }, {.extents = 3})},
        {"base and offset beyond 64 bits", changed(none, {.offsetSize = 8, .baseOffsetSize = 8, .exifBase = ~0ULL})},
        {"an item count of 2^32 - 1 in a small box", changed([&](Bytes& file) {
             exifItemId(7)(file);
             PutBigEndian(file, TypeAt(file, "iloc") + 10, 0xFFFFFFFF, 4);
         }, {.ilocVersion = 2})},
        {"an extent count beyond the box",
         changed([](Bytes& file) { PutBigEndian(file, TypeAt(file, "iloc") + 34, 0xFFFF, 2); })},
        {"a payload too short for its offset field", HeifWithExif({}, {.payloadPrefix = {0, 0, 0}})},
        {"a block offset past the payload", HeifWithExif(kTiff, {.payloadPrefix = {0, 0, 0xFF, 0xFF}})},
        {"cut behind the meta box", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(TypeAt(whole, "mdat")))},
    };
    RecordHarness harness;
    for (const auto& c : cases) {
        EXPECT_EQ(HeifBlock(c.file), std::nullopt) << c.name;
        EXPECT_EQ(harness.line(c.file, QStringLiteral("F"), QStringLiteral("a.heic")), QString()) << c.name;
    }
}

}  // namespace
}  // namespace velto
