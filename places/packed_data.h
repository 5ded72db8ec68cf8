#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace velto {

static_assert(std::endian::native == std::endian::little, "the place data is little-endian");

// An array of numbers inside the place data, read where it lies (the data need not be aligned).
template <typename T>
class PackedArray {
public:
    PackedArray() = default;
    PackedArray(const std::byte* data, std::size_t count) : data_(data), count_(count) {}

    T operator[](std::size_t index) const
    {
        T value;
        std::memcpy(&value, data_ + index * sizeof(T), sizeof(T));
        return value;
    }
    std::size_t size() const { return count_; }

private:
    const std::byte* data_ = nullptr;
    std::size_t count_ = 0;
};

// Hands out the sections of the data one after the other, and says whether they all fitted.
class DataCursor {
public:
    explicit DataCursor(std::span<const std::byte> data) : rest_(data) {}

    std::span<const std::byte> bytes(std::size_t count)
    {
        if (count > rest_.size()) {
            fits_ = false;
            return {};
        }
        const std::span<const std::byte> taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    template <typename T>
    PackedArray<T> array(std::size_t count)
    {
        if (count > rest_.size() / sizeof(T)) {
            fits_ = false;
            return {};
        }
        return PackedArray<T>(bytes(count * sizeof(T)).data(), count);
    }

    std::uint32_t number()
    {
        const PackedArray<std::uint32_t> one = array<std::uint32_t>(1);
        return one.size() == 1 ? one[0] : 0;
    }

    // Whether every section fitted and nothing is left over.
    bool fittedExactly() const { return fits_ && rest_.empty(); }

private:
    std::span<const std::byte> rest_;
    bool fits_ = true;
};

}  // namespace velto
