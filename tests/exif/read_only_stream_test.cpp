/*
 * Checks that a ReadOnlyStream gives the right bytes at any position and how many reads it costs
 * its source. Attaching a source starts the stream at position 0, after which seek and read go
 * through the blocks it keeps, and CountingSource counts the reads that get past them. The bounds
 * on that count matter as much as the bytes, since a stream that read the source every time would
 * still give correct data.
 */
#include "exif/read_only_stream.h"

#include "tests/fixtures/counting_source.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace velto {
namespace {

using test::CountingSource;

// Multiplying by 7 alone repeats every 256 bytes, so a block taken from an offset wrong by 4096
// would look right. The i / 251 term shifts the pattern and makes such a mistake visible.
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

TEST(ReadOnlyStream, GivesTheFilesBytesAnywhereAndZerosOutsideIt)
{
    const std::vector<std::uint8_t> bytes = Pattern(300000);
    CountingSource source(bytes);
    ReadOnlyStream stream;
    stream.attach(source);
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    // Jumps back and forth on purpose. 16380 crosses the end of a 16 KiB block, 299998 has two
    // bytes left in the file, and -3 gives three zeros before the first five bytes.
    const std::int64_t positions[] = {0, 5, 16380, 16384, 40000, 8, 200000, 299998, size, -3, -100, 1LL << 40, 70000, 16383};
    for (const std::int64_t position : positions) {
        std::uint8_t got[8];
        stream.seek(position);
        const std::size_t fromFile = stream.read(got, sizeof got);
        // The position moves by the full 8 bytes even where the file has none; only the return
        // value tells how many were real.
        EXPECT_EQ(stream.position(), position + 8) << position;
        std::size_t expectedFromFile = 0;
        for (std::int64_t i = 0; i < 8; ++i) {
            const std::int64_t at = position + i;
            const bool inside = at >= 0 && at < size;
            expectedFromFile += inside ? 1 : 0;
            EXPECT_EQ(got[i], inside ? bytes[static_cast<std::size_t>(at)] : 0) << "position " << position << " + " << i;
        }
        EXPECT_EQ(fromFile, expectedFromFile) << position;
    }
}

TEST(ReadOnlyStream, AWalkWithinTheFirstBlockCostsOneRead)
{
    CountingSource source(Pattern(5'000'000));
    ReadOnlyStream stream;
    stream.attach(source);
    std::uint8_t got[4];
    for (std::int64_t position = 0; position < 16000; position += 97) {
        stream.seek(position);
        stream.read(got, 4);
    }
    EXPECT_EQ(source.reads, 1);
}

// A source that holds its first bytes already, as a batch's read leaves them.
class HoldingSource final : public CountingSource {
public:
    // The base gets a copy, because held_ is filled from the same vector after it.
    HoldingSource(std::vector<std::uint8_t> bytes, std::size_t held)
        : CountingSource(bytes), held_(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(held))
    {
    }
    // The view points into held_, so it is valid only while this source lives.
    std::span<const std::uint8_t> heldBytes() const override { return held_; }

private:
    std::vector<std::uint8_t> held_;
};

TEST(ReadOnlyStream, TheBytesTheSourceHoldsAreReadThereAndTheRestAsEver)
{
    const std::vector<std::uint8_t> bytes = Pattern(100'000);
    // Holding the whole first block, more (all of which is read there), a part of it, or a
    // whole small file.
    const struct {
        std::size_t size;
        std::size_t held;
        std::int64_t firstBlock;
        int readsWithin;  // reads from the source for a walk of the first 16 KiB
    } cases[] = {{100'000, 16 * 1024, 16 * 1024, 0},
                 {100'000, 20'000, 16 * 1024, 0},
                 {100'000, 16 * 1024, 4 * 1024, 0},
                 {100'000, 1000, 16 * 1024, 1},
                 {500, 500, 16 * 1024, 0}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> file(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.size));
        HoldingSource source(file, c.held);
        ReadOnlyStream stream;
        stream.attach(source, FirstBlock(c.firstBlock));
        const std::string what = std::to_string(c.size) + " bytes, " + std::to_string(c.held) + " held";
        std::uint8_t got[4];
        for (std::int64_t position = 0; position < 16 * 1024 - 4; position += 97) {
            stream.seek(position);
            const std::size_t fromFile = stream.read(got, 4);
            for (std::size_t i = 0; i < fromFile; ++i)
                ASSERT_EQ(got[i], file[static_cast<std::size_t>(position) + i]) << what << ", position " << position;
        }
        EXPECT_EQ(source.reads, c.readsWithin) << what;
        // 60000 lies behind everything held, so it costs exactly one read more.
        if (c.size > 16 * 1024) {
            stream.seek(60'000);
            ASSERT_EQ(stream.read(got, 4), 4u);
            EXPECT_EQ(got[0], file[60'000]) << what;
            EXPECT_EQ(source.reads, c.readsWithin + 1) << what;
        }
    }
}

TEST(ReadOnlyStream, ASegmentBeyondTheFirstBlockCostsOneMoreRead)
{
    CountingSource source(Pattern(5'000'000));
    ReadOnlyStream stream;
    stream.attach(source);
    std::uint8_t got[4];
    stream.read(got, 4);
    // Announcing the range lets the next miss fetch it at once, rather than window by window.
    stream.expectReadsUntil(60000);
    for (std::int64_t position = 20000; position < 60000; position += 13) {
        stream.seek(position);
        stream.read(got, 4);
    }
    // Going back must find the first block still kept; otherwise this would be a third read.
    stream.seek(100);
    stream.read(got, 4);
    EXPECT_EQ(source.reads, 2);
}

TEST(ReadOnlyStream, ADirectoryAndTheValuesItPointsToDoNotPushEachOtherOut)
{
    // 65,535 entries behind the first block, each pointing to the same value further away:
    // the value is read once, the directory once per window, not both once per entry.
    CountingSource source(Pattern(2'000'000));
    ReadOnlyStream stream;
    stream.attach(source);
    std::uint8_t got[12];
    // 786420 bytes / 4084 is 192, plus 1 makes 193 windows, so the bound is 195 reads. If
    // directory and value pushed each other out, it would be about 131070.
    const std::int64_t directoryBytes = 65535 * 12;
    for (std::int64_t entry = 0; entry < 65535; ++entry) {
        stream.seek(100'000 + entry * 12);
        stream.read(got, 12);
        stream.seek(1'500'000);
        stream.read(got, 4);
    }
    // the first block, one 4 KiB window per 341 whole entries, and the value
    EXPECT_LE(source.reads, 1 + (directoryBytes / (4096 - 12) + 1) + 1);
}

TEST(ReadOnlyStream, AttachingForgetsThePreviousSource)
{
    const std::vector<std::uint8_t> first(1000, 0xAA);
    const std::vector<std::uint8_t> second(10, 0xBB);
    MemorySource a(first.data(), first.size());
    MemorySource b(second.data(), second.size());
    ReadOnlyStream stream;
    stream.attach(a);
    std::uint8_t got[20];
    // Fills both the stream's block and got with 0xAA, so that leftovers of either would show
    // below.
    stream.read(got, 20);
    stream.attach(b);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.read(got, 20), 10u);
    EXPECT_EQ(got[9], 0xBB);
    // Byte 10 held 0xAA from the first read, so the stream itself must write the zeros behind the
    // end.
    EXPECT_EQ(got[10], 0);
}

}  // namespace
}  // namespace velto
