/*
 * Finds the JPEG preview inside a RAF file and applies the JPEG rules to it through the
 * photograph's inner stream. The value reader and the metadata finder each locate the preview and
 * attach the stream themselves, so neither depends on the other having run. Positions in the inner
 * stream count from the preview's first byte, which matters only to the finder, since it returns
 * places.
 */
#include "formats/raf_reader.h"

#include "formats/field_reader.h"
#include "formats/jpeg_metadata.h"
#include "formats/segment_walk.h"
#include "formats/signature.h"

namespace velto {

namespace {

// These 16 bytes fill the buffer of HasBytesAt; a longer signature would never match.
constexpr std::uint8_t kSignature[] = {'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 'C', 'C', 'D', '-', 'R', 'A', 'W', ' '};
constexpr std::int64_t kPreviewFields = 84;  // the preview's offset, then its length

}  // namespace

bool HasRafSignature(ReadOnlyStream& file)
{
    return HasBytesAt(file, 0, kSignature);
}

std::optional<FileExtent> FindRafPreview(ReadOnlyStream& file, DamageKind& damage)
{
    FieldReader fields(file, kPreviewFields, file.size());
    const std::uint64_t offset = fields.read(4);
    const std::uint64_t length = fields.read(4);
    const auto size = static_cast<std::uint64_t>(file.size());
    // The offset is tested first so that the unsigned size - offset cannot wrap. In a file of 1000
    // bytes, offset 900 with length 200 is refused because only 100 bytes remain.
    if (fields.failed() || offset > size || length > size - offset) {
        damage = DamageKind::CutShort;
        return std::nullopt;
    }
    return FileExtent{static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length)};
}

std::optional<ExifValues> ReadRafPhotograph(PhotoReading& photograph)
{
    const std::optional<FileExtent> preview = FindRafPreview(photograph.file, photograph.damage);
    if (!preview)
        return std::nullopt;
    // A view of the single extent held by the optional, which spares building a vector.
    ExtentSource source(photograph.file, {&*preview, 1});
    photograph.inner.attach(source);
    // A preview that is no JPEG file is a header that does not fit its file.
    if (!HasJpegSignature(photograph.inner)) {
        photograph.damage = DamageKind::BrokenStructure;
        return std::nullopt;
    }
    return ReadJpegRecord(photograph.inner, photograph.wanted, photograph.damage);
}

MetadataPlaces FindRafMetadata(PhotoReading& photograph)
{
    DamageKind toldAlready = DamageKind::None;  // the Exif search has reported any damage
    const std::optional<FileExtent> preview = FindRafPreview(photograph.file, toldAlready);
    if (!preview)
        return {};
    ExtentSource source(photograph.file, {&*preview, 1});
    photograph.inner.attach(source);
    MetadataPlaces places = FindJpegMetadata(photograph.inner);
    // With the preview at 148, a piece found at 20 inside it lies at 168 in the file.
    for (std::vector<FileExtent>* pieces : {&places.xmp, &places.iptc}) {
        for (FileExtent& piece : *pieces)
            piece.offset += preview->offset;
    }
    return places;
}

}  // namespace velto
