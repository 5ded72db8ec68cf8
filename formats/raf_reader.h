#pragma once

#include "platform/extent_source.h"
#include "platform/read_only_stream.h"

#include <optional>

namespace velto {

// Where a Fujifilm RAF file keeps its preview JPEG: the offset and the length that the
// big-endian numbers at bytes 84 and 88 give. None without the signature "FUJIFILMCCD-RAW ",
// or when the preview does not lie within the file.
std::optional<FileExtent> FindRafPreview(ReadOnlyStream& file);

}  // namespace velto
