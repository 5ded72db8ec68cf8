/*
 * Checks that a two-byte or four-byte field, whichever end comes first, becomes the expected
 * signed 32-bit number.
 */
#include "exif/byte_order.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(FromFileOrder, ReadsBothByteOrders)
{
    // Two bytes are widened without a sign, so FF FF gives 65535; four bytes keep theirs, so FF FF
    // FF FE gives -2.
    const struct {
        std::uint8_t bytes[4];
        int size;
        bool littleEndian;
        std::int32_t expected;
    } cases[] = {
        {{0xFF, 0xD8}, 2, false, 0xFFD8},
        {{0x00, 0x00, 0x00, 0x08}, 4, false, 8},
        {{0x08, 0x00, 0x00, 0x00}, 4, true, 8},
        {{0x2A, 0x00}, 2, true, 42},
        {{0xFF, 0xFF, 0xFF, 0xFE}, 4, false, -2},
        {{0xFF, 0xFF}, 2, true, 65535},
        {{0x00, 0x00, 0x00, 0x80}, 4, true, INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromFileOrder(c.bytes, c.size, c.littleEndian), c.expected);
}

}  // namespace
}  // namespace velto
