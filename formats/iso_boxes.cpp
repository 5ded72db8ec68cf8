/*
 * Steps through sibling boxes by their headers alone, and builds the file signature test and the
 * top-level search on that step. A position moves from box to box; a damaged box sends it to the
 * parent's end, so that later steps find nothing and the kind of damage stays for the caller to
 * ask.
 */
#include "formats/iso_boxes.h"

#include "formats/field_reader.h"

#include <algorithm>

namespace velto {

namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kLargeHeaderSize = 16;
constexpr std::uint64_t kUuidSize = 16;

}  // namespace

std::optional<IsoBox> IsoBoxes::fail(DamageKind damage)
{
    damage_ = damage;
    position_ = end_;
    return std::nullopt;
}

std::optional<IsoBox> IsoBoxes::next()
{
    if (position_ >= end_)
        return std::nullopt;
    // The longest header: size, type, a 64-bit size and a uuid box's id, read in one go.
    std::uint8_t header[kLargeHeaderSize + kUuidSize];
    // Seeks anew at each step, so a caller may read box contents in between.
    file_.seek(position_);
    file_.read(header, sizeof header);
    const auto room = static_cast<std::uint64_t>(end_ - position_);

    IsoBox box;
    box.type = static_cast<std::uint32_t>(BigEndianNumber(header + 4, 4));
    std::uint64_t size = BigEndianNumber(header, 4);
    std::uint64_t headerSize = kHeaderSize;
    if (size == 1) {
        size = BigEndianNumber(header + kHeaderSize, 8);
        headerSize = kLargeHeaderSize;
    } else if (size == 0) {
        size = room;
    }
    if (box.type == FourCc("uuid")) {
        std::copy_n(header + headerSize, kUuidSize, box.uuid.begin());
        headerSize += kUuidSize;
    }
    // A uuid box of size 20 fails here, as its header alone takes 8 + 16 = 24 bytes.
    if (size < headerSize || size > room) {
        // With 100 bytes left in the parent and 500 in the file, a size of 300 is a broken
        // structure, a size of 600 a file cut short.
        const auto toFileEnd = static_cast<std::uint64_t>(std::max<std::int64_t>(file_.size() - position_, 0));
        return fail(size >= headerSize && size > toFileEnd ? DamageKind::CutShort : DamageKind::BrokenStructure);
    }
    box.contentStart = position_ + static_cast<std::int64_t>(headerSize);
    box.end = position_ + static_cast<std::int64_t>(size);
    position_ = box.end;
    return box;
}

std::optional<IsoBox> IsoBoxes::find(std::uint32_t type)
{
    while (std::optional<IsoBox> box = next()) {
        if (box->type == type)
            return box;
    }
    return std::nullopt;
}

bool StartsWithFileTypeBox(ReadOnlyStream& file)
{
    const std::optional<IsoBox> first = IsoBoxes(file, 0, file.size()).next();
    return first && first->type == FourCc("ftyp");
}

std::optional<IsoBox> FindTopLevelBox(ReadOnlyStream& file, std::uint32_t type, DamageKind& damage)
{
    IsoBoxes top(file, 0, file.size());
    top.next();  // the file's signature
    // A search that reaches the file's end undamaged writes DamageKind::None.
    std::optional<IsoBox> box = top.find(type);
    if (!box)
        damage = top.damage();
    return box;
}

}  // namespace velto
