#pragma once

#include "exif/byte_order.h"

#include <cstdint>

namespace velto {

// A directory's entry count, then its entries: tag, type, count and value or offset.
inline constexpr std::int64_t kEntryCountSize = 2;
inline constexpr std::int64_t kDirectoryEntrySize = 12;

// The one loop over the entries of a TIFF directory, the directory standing at position: for
// each entry in turn, the reader stands behind the entry's tag and visit gets the tag; the loop
// ends early when visit returns false. Gives the position behind the last entry, as the entry
// count says.
template <typename Visit>
std::int64_t ForEachDirectoryEntry(FileOrderReader& file, std::int64_t position, Visit&& visit)
{
    file.seek(position);
    const std::uint16_t entryCount = file.read16();
    const std::int64_t firstEntry = position + kEntryCountSize;
    for (std::int64_t entry = 0; entry < entryCount; ++entry) {
        file.seek(firstEntry + entry * kDirectoryEntrySize);
        if (!visit(file.read16()))
            break;
    }
    return firstEntry + entryCount * kDirectoryEntrySize;
}

}  // namespace velto
