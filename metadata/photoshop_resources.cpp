#include "metadata/photoshop_resources.h"

#include <cstdint>

namespace velto {

namespace {

constexpr QByteArrayView kBlockSignature("8BIM", 4);
constexpr std::uint16_t kIptcResourceId = 0x0404;

// A big-endian number of n bytes at a position known to lie inside the bytes.
std::int64_t BigEndian(QByteArrayView bytes, qsizetype at, int n)
{
    std::int64_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<QByteArrayView> FindIptcResource(QByteArrayView resources)
{
    const std::int64_t size = resources.size();
    std::int64_t at = 0;
    // Positions are 64-bit and every length is checked against what is left before it is used.
    while (at < size) {
        if (size - at < 7 || resources.sliced(at, 4) != kBlockSignature)
            return std::nullopt;
        const auto id = static_cast<std::uint16_t>(BigEndian(resources, at + 4, 2));
        const std::int64_t nameLength = BigEndian(resources, at + 6, 1);
        const std::int64_t sizeAt = at + 6 + ((1 + nameLength + 1) & ~std::int64_t{1});
        if (size - sizeAt < 4)
            return std::nullopt;
        const std::int64_t dataSize = BigEndian(resources, sizeAt, 4);
        const std::int64_t dataAt = sizeAt + 4;
        if (dataSize > size - dataAt)
            return std::nullopt;
        if (id == kIptcResourceId)
            return resources.sliced(dataAt, dataSize);
        at = dataAt + dataSize + (dataSize & 1);
    }
    return std::nullopt;
}

}  // namespace velto
