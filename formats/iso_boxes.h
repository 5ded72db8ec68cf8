#pragma once

#include "formats/damage_kind.h"
#include "exif/read_only_stream.h"

#include <array>
#include <cstdint>
#include <optional>

namespace velto {

// A four-character box or chunk type as the big-endian number its four bytes make.
constexpr std::uint32_t FourCc(const char (&name)[5])
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[3]));
}

// One box of an ISO base media file (HEIF, CR3) or of a JPEG XL container.
struct IsoBox {
    std::uint32_t type = 0;
    std::array<std::uint8_t, 16> uuid{};  // the id of a "uuid" box, zeros for any other
    std::int64_t contentStart = 0;        // behind the header, and behind a uuid box's id
    std::int64_t end = 0;                 // behind the box's last byte
};

// The boxes of one parent (the file, or a box's content), one after another. A box is a
// 32-bit big-endian size and a type; size 1 means that a 64-bit size follows the type, size 0
// that the box runs to the end of its parent. A box larger than its parent, or smaller than
// its own header, is damaged, and no box after it is read: a box that runs past the end of
// the file is cut short, any other such box does not fit its parent.
class IsoBoxes {
public:
    IsoBoxes(ReadOnlyStream& file, std::int64_t begin, std::int64_t end) : file_(file), position_(begin), end_(end) {}

    // The next box; none at the end of the parent or at a damaged box.
    std::optional<IsoBox> next();
    // The next box of the given type; none when the parent ends or a damaged box comes first.
    std::optional<IsoBox> find(std::uint32_t type);
    // Whether the boxes ended at a damaged box rather than at the end of the parent, and how
    // it was damaged.
    bool damaged() const { return damage_ != DamageKind::None; }
    DamageKind damage() const { return damage_; }

private:
    std::optional<IsoBox> fail(DamageKind damage);

    ReadOnlyStream& file_;
    std::int64_t position_;
    const std::int64_t end_;
    DamageKind damage_ = DamageKind::None;
};

// The first top-level box of the type behind the file's first box (the "ftyp" box of HEIF and
// CR3 files); none when there is none, with damage set when a damaged box came first.
std::optional<IsoBox> FindTopLevelBox(ReadOnlyStream& file, std::uint32_t type, DamageKind& damage);

// Whether the file's first box is a "ftyp" box that fits the file: the signature of HEIF and
// CR3 files.
bool StartsWithFileTypeBox(ReadOnlyStream& file);

}  // namespace velto
