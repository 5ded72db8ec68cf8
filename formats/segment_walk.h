#pragma once

#include "formats/photo_reading.h"
#include "exif/read_only_stream.h"

#include <optional>

namespace velto {

// The JPEG rules: walks the marker segments of the photograph that stream is attached to, from
// its first byte, up to the first APP1 segment and, when that segment begins with "Exif",
// reads its values. Positions, the 100-byte minimum and the 64 KiB limits count from the
// stream's first byte. None when the photograph has no Exif segment where the walk looks, and,
// with damage set (cut short), when the file ends before the walk does. An Exif segment that
// gives no record is looked at for damage too (TiffHeaderDamage).
std::optional<ExifValues> ReadJpegRecord(ReadOnlyStream& stream, const ExifWanted& wanted, DamageKind& damage);

// Whether the file begins with a JPEG file's start-of-image marker (FF D8). A file of any
// other name that begins so is read by the JPEG rules too: cameras save JPEG files under
// raw names.
bool HasJpegSignature(ReadOnlyStream& file);

// The values of a JPEG file, by the JPEG rules.
std::optional<ExifValues> ReadJpegPhotograph(PhotoReading& photograph);

}  // namespace velto
