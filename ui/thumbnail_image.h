#pragma once

#include "folders/native_path.h"

#include <QImage>
#include <QSize>

namespace velto {

// The thumbnail that the photograph at path carries (LocateEmbeddedThumbnail: the Exif
// thumbnail of a JPEG file, of a RAF file's preview, of a file of the TIFF family), decoded to
// fit within fit, never larger than it is; a null image when it carries none or it cannot be
// decoded. The file is opened read-only and only what leads to the thumbnail and the thumbnail
// are read: the photograph itself is never decoded.
QImage DecodeEmbeddedThumbnail(const NativePath& path, QSize fit);

}  // namespace velto
