#include "formats/heif_reader.h"

#include "formats/field_reader.h"
#include "formats/iso_boxes.h"

namespace velto {

namespace {

constexpr int kVersionAndFlagsSize = 4;

// The kinds of item that the readers look for.
enum class ItemKind {
    Exif,  // item type "Exif"
    Xmp,   // item type "mime" with the content type "application/rdf+xml"
};

// Whether the fields after an entry's item type name the XMP packet's content type: the item
// name (a text ending in a zero byte), then "application/rdf+xml" and its zero byte.
bool HoldsXmpContentType(FieldReader& fields)
{
    constexpr char kXmpContentType[] = "application/rdf+xml";  // with its zero byte
    while (fields.read(1) != 0) {
        if (fields.failed())
            return false;
    }
    for (const char c : kXmpContentType) {
        if (fields.read(1) != static_cast<std::uint8_t>(c) || fields.failed())
            return false;
    }
    return true;
}

// The id of the first item information entry of version 2 or 3 that names an item of the
// kind; none, with damage set, when the box or an entry before it is broken.
std::optional<std::uint32_t> FindItemId(ReadOnlyStream& file, const IsoBox& iinf, ItemKind kind, DamageKind& damage)
{
    FieldReader header(file, iinf.contentStart, iinf.end);
    const std::uint64_t version = header.read(1);
    header.skip(3);                    // flags
    header.skip(version == 0 ? 2 : 4);  // the entry count
    if (header.failed()) {
        damage = DamageKind::BrokenStructure;
        return std::nullopt;
    }
    IsoBoxes entries(file, header.position(), iinf.end);
    while (const std::optional<IsoBox> entry = entries.find(FourCc("infe"))) {
        // Version and flags, the item id (16 or 32 bits), the protection index, the item type.
        std::uint8_t fields[4 + 4 + 2 + 4];
        file.seek(entry->contentStart);
        file.read(fields, sizeof fields);
        const std::uint8_t entryVersion = fields[0];
        if (entryVersion != 2 && entryVersion != 3)
            continue;
        const int idSize = entryVersion == 2 ? 2 : 4;
        const int typeEnd = 4 + idSize + 2 + 4;
        if (entry->end - entry->contentStart < typeEnd) {
            damage = DamageKind::BrokenStructure;
            return std::nullopt;
        }
        const std::uint64_t type = BigEndianNumber(fields + 4 + idSize + 2, 4);
        bool found = kind == ItemKind::Exif && type == FourCc("Exif");
        if (kind == ItemKind::Xmp && type == FourCc("mime")) {
            FieldReader rest(file, entry->contentStart + typeEnd, entry->end);
            found = HoldsXmpContentType(rest);
        }
        if (found)
            return static_cast<std::uint32_t>(BigEndianNumber(fields + 4, idSize));
    }
    damage = entries.damage();
    return std::nullopt;
}

bool IsFieldSize(std::uint64_t size)
{
    return size == 0 || size == 4 || size == 8;
}

// One extent of the item, checked against the file: base + offset, for its length, a length
// of 0 meaning to the end of the file.
std::optional<FileExtent> PlaceExtent(std::uint64_t base, std::uint64_t offset, std::uint64_t length,
                                      std::int64_t fileSize)
{
    const auto size = static_cast<std::uint64_t>(fileSize);
    std::uint64_t start = 0;
    if (__builtin_add_overflow(base, offset, &start) || start > size)
        return std::nullopt;
    if (length == 0)
        length = size - start;
    if (length > size - start)
        return std::nullopt;
    return FileExtent{static_cast<std::int64_t>(start), static_cast<std::int64_t>(length)};
}

// The extents of the item with the given id, in the order "iloc" lists them. None for an
// item kept in another way (in the "idat" box, or in another file), and, with damage set,
// for one that "iloc" does not place or places outside the file.
std::optional<TiffBlock> FindItemExtents(ReadOnlyStream& file, const IsoBox& iloc, std::uint32_t itemId,
                                         DamageKind& damage)
{
    const auto broken = [&damage](DamageKind kind) -> std::optional<TiffBlock> {
        damage = kind;
        return std::nullopt;
    };
    FieldReader fields(file, iloc.contentStart, iloc.end);
    const std::uint64_t version = fields.read(1);
    fields.skip(3);  // flags
    const std::uint64_t sizes = fields.read(1);
    const std::uint64_t moreSizes = fields.read(1);
    const std::uint64_t offsetSize = sizes >> 4;
    const std::uint64_t lengthSize = sizes & 15;
    const std::uint64_t baseOffsetSize = moreSizes >> 4;
    const std::uint64_t indexSize = version == 0 ? 0 : moreSizes & 15;
    if (fields.failed() || version > 2 || !IsFieldSize(offsetSize) || !IsFieldSize(lengthSize) ||
        !IsFieldSize(baseOffsetSize) || !IsFieldSize(indexSize))
        return broken(DamageKind::BrokenStructure);
    const int idSize = version < 2 ? 2 : 4;
    const std::uint64_t itemCount = fields.read(idSize);

    const std::uint64_t extentSize = indexSize + offsetSize + lengthSize;
    for (std::uint64_t item = 0; item < itemCount; ++item) {
        const std::uint64_t id = fields.read(idSize);
        const std::uint64_t constructionMethod = version == 0 ? 0 : fields.read(2) & 15;
        const std::uint64_t dataReference = fields.read(2);
        const std::uint64_t base = fields.read(static_cast<int>(baseOffsetSize));
        const std::uint64_t extentCount = fields.read(2);
        if (fields.failed())
            return broken(DamageKind::BrokenStructure);
        if (id != itemId) {
            fields.skip(extentCount * extentSize);
            continue;
        }
        // Only an item kept in this file as it stands is read.
        if (constructionMethod != 0 || dataReference != 0)
            return std::nullopt;
        // The memory for the extents only once the box is known to hold them all.
        if (extentCount * extentSize > static_cast<std::uint64_t>(iloc.end - fields.position()))
            return broken(DamageKind::BrokenStructure);
        TiffBlock extents;
        extents.reserve(extentCount);
        for (std::uint64_t e = 0; e < extentCount; ++e) {
            fields.skip(indexSize);
            const std::uint64_t offset = fields.read(static_cast<int>(offsetSize));
            const std::uint64_t length = fields.read(static_cast<int>(lengthSize));
            const std::optional<FileExtent> extent = PlaceExtent(base, offset, length, file.size());
            if (!extent)
                return broken(DamageKind::CutShort);
            extents.push_back(*extent);
        }
        return extents;
    }
    return broken(DamageKind::BrokenStructure);
}

// The payload's length, when it can be told in a 64-bit number.
bool PayloadLengthFits(const TiffBlock& extents)
{
    std::int64_t total = 0;
    for (const FileExtent& extent : extents) {
        if (__builtin_add_overflow(total, extent.length, &total))
            return false;
    }
    return true;
}

// The "iinf" and "iloc" boxes of the first top-level "meta" box, which name and place the
// items of a HEIF file.
struct ItemBoxes {
    IsoBox iinf;
    IsoBox iloc;
};

std::optional<ItemBoxes> FindItemBoxes(ReadOnlyStream& file, DamageKind& damage)
{
    const std::optional<IsoBox> meta = FindTopLevelBox(file, FourCc("meta"), damage);
    if (!meta)
        return std::nullopt;

    // The whole "meta" box is read in one go when it lies beyond what is in memory.
    file.expectReadsUntil(meta->end);
    std::optional<IsoBox> iinf;
    std::optional<IsoBox> iloc;
    IsoBoxes children(file, meta->contentStart + kVersionAndFlagsSize, meta->end);
    while (!(iinf && iloc)) {
        const std::optional<IsoBox> child = children.next();
        if (!child) {
            damage = children.damage();
            return std::nullopt;
        }
        if (child->type == FourCc("iinf") && !iinf)
            iinf = child;
        else if (child->type == FourCc("iloc") && !iloc)
            iloc = child;
    }
    return ItemBoxes{*iinf, *iloc};
}

// The pieces of the first item of the kind, when they lie within the file; none, with damage
// set, when what leads there is broken.
std::optional<TiffBlock> FindItem(ReadOnlyStream& file, ItemKind kind, DamageKind& damage)
{
    const std::optional<ItemBoxes> boxes = FindItemBoxes(file, damage);
    if (!boxes)
        return std::nullopt;
    const std::optional<std::uint32_t> itemId = FindItemId(file, boxes->iinf, kind, damage);
    if (!itemId)
        return std::nullopt;
    std::optional<TiffBlock> payload = FindItemExtents(file, boxes->iloc, *itemId, damage);
    if (!payload)
        return std::nullopt;
    if (!PayloadLengthFits(*payload)) {
        damage = DamageKind::BrokenStructure;
        return std::nullopt;
    }
    return payload;
}

}  // namespace

std::optional<TiffBlock> FindHeifExifBlock(ReadOnlyStream& file, DamageKind& damage)
{
    const std::optional<TiffBlock> payload = FindItem(file, ItemKind::Exif, damage);
    if (!payload)
        return std::nullopt;
    return BlockOfExifPayload(file, *payload, damage);
}

std::optional<ExifValues> ReadHeifPhotograph(PhotoReading& photograph)
{
    return ReadTiffBlock(photograph, FindHeifExifBlock(photograph.file, photograph.damage));
}

MetadataPlaces FindHeifMetadata(PhotoReading& photograph)
{
    MetadataPlaces places;
    DamageKind toldAlready = DamageKind::None;  // the Exif search has reported any damage
    if (std::optional<TiffBlock> packet = FindItem(photograph.file, ItemKind::Xmp, toldAlready))
        places.xmp = std::move(*packet);
    return places;
}

}  // namespace velto
