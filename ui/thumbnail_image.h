#pragma once

#include "folders/native_path.h"

#include <QImage>
#include <QSize>

namespace velto {

// The thumbnail that the photograph at path carries (a JPEG file's Exif thumbnail), decoded
// to fit within fit, never larger than it is; a null image when it carries none or it cannot
// be decoded. The file is opened read-only and only its first segments and the thumbnail are
// read: the photograph itself is never decoded.
QImage DecodeEmbeddedThumbnail(const NativePath& path, QSize fit);

}  // namespace velto
