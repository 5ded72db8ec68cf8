/*
 * Finds the metadata blocks of a CR3 file by going down its boxes, then reads them as one Exif
 * record. FindCr3Blocks() goes from "moov" through Canon's "uuid" box to the block boxes;
 * ReadCr3Photograph() wraps each extent in a source and hands them all to the directory walk.
 * FindCr3Metadata() scans the top level separately for the XMP box.
 */
#include "formats/cr3_reader.h"

#include "exif/directory_walk.h"

#include "formats/iso_boxes.h"
#include "formats/tiff_block.h"

#include <array>
#include <optional>

namespace velto {

namespace {

// The id of the "uuid" box in which Canon keeps the metadata: 85c0b687-820f-11e0-8111-f4ce462b6a48.
constexpr std::array<std::uint8_t, 16> kCanonUuid = {0x85, 0xc0, 0xb6, 0x87, 0x82, 0x0f, 0x11, 0xe0,
                                                     0x81, 0x11, 0xf4, 0xce, 0x46, 0x2b, 0x6a, 0x48};

// The id of the top-level "uuid" box that holds the XMP packet.
constexpr std::array<std::uint8_t, 16> kXmpUuid = {0xbe, 0x7a, 0xcf, 0xcb, 0x97, 0xa9, 0x42, 0xe8,
                                                   0x9c, 0x71, 0x99, 0x94, 0x91, 0xe3, 0xaf, 0xac};

// The boxes that hold the blocks, in the order the walk reads them. CMT3, the maker notes,
// is not read.
constexpr std::array<std::uint32_t, 3> kBlockBoxes = {FourCc("CMT1"), FourCc("CMT2"), FourCc("CMT4")};

std::optional<IsoBox> FindCanonBox(ReadOnlyStream& file, const IsoBox& moov, DamageKind& damage)
{
    IsoBoxes children(file, moov.contentStart, moov.end);
    // A "uuid" box may carry some other id, so the search goes on until Canon's turns up or the
    // children run out.
    while (const std::optional<IsoBox> box = children.find(FourCc("uuid"))) {
        if (box->uuid == kCanonUuid)
            return box;
    }
    damage = children.damage();
    return std::nullopt;
}

}  // namespace

std::vector<FileExtent> FindCr3Blocks(ReadOnlyStream& file, DamageKind& damage)
{
    const std::optional<IsoBox> moov = FindTopLevelBox(file, FourCc("moov"), damage);
    if (!moov)
        return {};
    const std::optional<IsoBox> canon = FindCanonBox(file, *moov, damage);
    if (!canon)
        return {};

    // One slot for each block type, so the order in the file does not matter: CMT4 followed by
    // CMT1 fills slots 2 and 0, and the result is still CMT1, CMT4. A second box of the same type
    // is passed over.
    std::array<std::optional<FileExtent>, kBlockBoxes.size()> found;
    std::size_t foundCount = 0;
    IsoBoxes children(file, canon->contentStart, canon->end);
    while (foundCount < found.size()) {
        const std::optional<IsoBox> box = children.next();
        if (!box)
            break;
        for (std::size_t i = 0; i < kBlockBoxes.size(); ++i) {
            if (box->type == kBlockBoxes[i] && !found[i]) {
                found[i] = FileExtent{box->contentStart, box->end - box->contentStart};
                ++foundCount;
            }
        }
    }
    // Damage met before all three slots are filled discards the blocks already found.
    if (children.damaged()) {
        damage = children.damage();
        return {};
    }
    std::vector<FileExtent> blocks;
    for (const std::optional<FileExtent>& block : found) {
        if (block)
            blocks.push_back(*block);
    }
    return blocks;
}

std::optional<ExifValues> ReadCr3Photograph(PhotoReading& photograph)
{
    const std::vector<FileExtent> blocks = FindCr3Blocks(photograph.file, photograph.damage);
    // No blocks and damaged boxes both end here; photograph.damage tells them apart.
    if (blocks.empty())
        return std::nullopt;
    // The blocks stand close together: one read from the first to the last.
    photograph.file.expectReadsUntil(blocks.back().offset + blocks.back().length);
    std::vector<ExtentSource> sources;
    // walked keeps pointers into sources, so the room is reserved first: a vector that grew would
    // move its elements and leave those pointers dangling.
    sources.reserve(blocks.size());
    std::vector<ByteSource*> walked;
    for (const FileExtent& block : blocks) {
        sources.emplace_back(photograph.file, std::span(&block, 1));
        walked.push_back(&sources.back());
    }
    ExifValues values = ReadExifRecordOfBlocks(photograph.inner, walked, photograph.wanted);
    // When the walk found no record and noted no damage, the header of each block is checked in
    // turn to learn why. The first damage found ends the loop.
    for (ByteSource* block : walked) {
        if (values.RecordFound || photograph.damage != DamageKind::None)
            break;
        photograph.inner.attach(*block);
        photograph.damage = TiffHeaderDamage(photograph.inner, 0, photograph.inner.size());
    }
    return values;
}

MetadataPlaces FindCr3Metadata(PhotoReading& photograph)
{
    MetadataPlaces places;
    IsoBoxes top(photograph.file, 0, photograph.file.size());
    while (const std::optional<IsoBox> box = top.find(FourCc("uuid"))) {
        if (box->uuid == kXmpUuid) {
            places.xmp.push_back({box->contentStart, box->end - box->contentStart});
            break;
        }
    }
    return places;
}

}  // namespace velto
