/*
 * Finds the JPEG embedded in a photograph and decodes it, giving up with a null image at the first
 * step that fails.
 */
#include "ui/thumbnail_image.h"

#include "files/byte_source.h"
#include "formats/exif_thumbnail.h"

#include <QBuffer>
#include <QImageReader>

namespace velto {

QImage DecodeEmbeddedThumbnail(const NativePath& path, QSize fit)
{
    ReadOnlyFile file(path.bytes.constData());
    if (file.openError() != 0)
        return {};
    QByteArray bytes = ReadEmbeddedThumbnail(file);
    if (bytes.isEmpty())
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // Set before read(), so the image comes out already reduced: 160 × 120 within 80 × 80 becomes
    // 80 × 60.
    if (size.width() > fit.width() || size.height() > fit.height())
        reader.setScaledSize(size.scaled(fit, Qt::KeepAspectRatio));
    return reader.read();
}

}  // namespace velto
