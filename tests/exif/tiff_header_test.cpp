/*
 * Runs ReadTiffHeader over small byte arrays that vary the byte order mark, the start position and
 * the length. Each row attaches a fresh stream and checks the three header fields, then where the
 * stream is left.
 */
#include "exif/tiff_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace velto {
namespace {

TEST(ReadTiffHeader, ReadsTheNumberAndTheOffsetInTheMarksOrder)
{
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int64_t position;
        ByteOrderMark mark;
        std::uint16_t number;
        std::uint32_t firstDirectory;
    } cases[] = {
        {"Intel", {'I', 'I', 42, 0, 8, 0, 0, 0}, 0, ByteOrderMark::Intel, 42, 8},
        {"Motorola", {'M', 'M', 0, 42, 0, 0, 0, 8}, 0, ByteOrderMark::Motorola, 42, 8},
        {"behind other bytes", {'E', 'x', 'M', 'M', 0, 42, 0, 0, 1, 0}, 2, ByteOrderMark::Motorola, 42, 256},
        {"an offset of 2 GiB or more", {'I', 'I', 42, 0, 0, 0, 0, 0x80}, 0, ByteOrderMark::Intel, 42, 0x80000000},
        {"no mark: Motorola's order", {'I', 'M', 0, 43, 0, 0, 0, 8}, 0, ByteOrderMark::None, 43, 8},
        {"cut short: zeros", {'I', 'I', 0x55}, 0, ByteOrderMark::Intel, 0x55, 0},
    };
    for (const auto& c : cases) {
        // The source is built on the row's own bytes, and the table outlives both it and the
        // stream.
        MemorySource source(c.bytes.data(), c.bytes.size());
        ReadOnlyStream stream;
        stream.attach(source);
        const TiffHeader header = ReadTiffHeader(stream, c.position);
        EXPECT_EQ(header.mark, c.mark) << c.what;
        EXPECT_EQ(header.number, c.number) << c.what;
        EXPECT_EQ(header.firstDirectory, c.firstDirectory) << c.what;
        // The stream ends a full header past the start even for the row with only three bytes, so
        // the position doesn't reveal a short read.
        EXPECT_EQ(stream.position(), c.position + kTiffHeaderSize) << c.what;
    }
}

}  // namespace
}  // namespace velto
