#include "formats/raf_reader.h"

#include "formats/field_reader.h"
#include "formats/signature.h"

namespace velto {

namespace {

constexpr std::uint8_t kSignature[] = {'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 'C', 'C', 'D', '-', 'R', 'A', 'W', ' '};
constexpr std::int64_t kPreviewFields = 84;  // the preview's offset, then its length

}  // namespace

std::optional<FileExtent> FindRafPreview(ReadOnlyStream& file)
{
    if (!HasBytesAt(file, 0, kSignature))
        return std::nullopt;
    FieldReader fields(file, kPreviewFields, file.size());
    const std::uint64_t offset = fields.read(4);
    const std::uint64_t length = fields.read(4);
    const auto size = static_cast<std::uint64_t>(file.size());
    if (fields.failed() || offset > size || length > size - offset)
        return std::nullopt;
    return FileExtent{static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length)};
}

}  // namespace velto
