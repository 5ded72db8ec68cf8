#pragma once

#include "formats/photo_reading.h"
#include "exif/read_only_stream.h"

namespace velto {

// Where a photograph read by the JPEG rules keeps its XMP packet and its IPTC records. Walks
// the marker segments of the photograph that stream is attached to, from its first byte (the
// start-of-image marker FF D8), by their headers only: up to the first SOS (FF DA) or EOI
// (FF D9) marker, the end of the file, a place where the previous segment ended and no marker
// stands, or a segment that does not fit the file; at most 256 segments. Fill bytes (FF)
// before a marker are skipped, 64 KiB of them in all; the markers 01 and D0 to D8 stand alone,
// without a length field.
//
// The packet is the rest of the first APP1 segment whose payload begins with
// "http://ns.adobe.com/xap/1.0/" and a zero byte (extension segments are not read). The IPTC
// records are in the Photoshop resources that the payloads of every APP13 segment beginning
// with "Photoshop 3.0" and a zero byte hold behind it, joined in file order. Positions count
// from the stream's first byte.
MetadataPlaces FindJpegMetadata(ReadOnlyStream& stream);

// The same for a photograph read by the JPEG rules.
MetadataPlaces FindJpegPhotographMetadata(PhotoReading& photograph);

}  // namespace velto
