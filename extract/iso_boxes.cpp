/*
 * Steps through the boxes that follow one another in a byte range. The function next reads one
 * header and moves position_ to that box's end, and find repeats this until a type matches. A bad
 * header ends the walk, since fail moves position_ to the end.
 */
#include "extract/iso_boxes.h"

#include "extract/field_reader.h"

namespace velto {

namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kLargeHeaderSize = 16;
constexpr std::uint64_t kUuidSize = 16;

}  // namespace

std::optional<IsoBox> IsoBoxes::fail()
{
    damaged_ = true;
    position_ = end_;
    return std::nullopt;
}

std::optional<IsoBox> IsoBoxes::next()
{
    if (position_ >= end_)
        return std::nullopt;
    FieldReader fields(file_, position_, end_);
    std::uint64_t size = fields.read(4);
    IsoBox box;
    box.type = static_cast<std::uint32_t>(fields.read(4));
    std::uint64_t headerSize = kHeaderSize;
    // Size 1 means that the real size follows the type in 8 more bytes.
    if (size == 1) {
        size = fields.read(8);
        headerSize = kLargeHeaderSize;
    } else if (size == 0) {
        size = static_cast<std::uint64_t>(end_ - position_);
    }
    if (box.type == FourCc("uuid")) {
        for (std::uint8_t& byte : box.uuid)
            byte = static_cast<std::uint8_t>(fields.read(1));
        headerSize += kUuidSize;
    }
    // The size includes the header: a plain box of size 7 fails, one of size 8 is empty. This also
    // makes every box move the walk forward.
    if (fields.failed() || size < headerSize || size > static_cast<std::uint64_t>(end_ - position_))
        return fail();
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

}  // namespace velto
