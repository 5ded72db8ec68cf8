#pragma once

#include "formats/photo_reading.h"
#include "metadata/iptc_records.h"
#include "metadata/xmp_packet_reader.h"

#include <optional>

namespace velto {

// The XMP values and IPTC values kept inside one photograph. Where they are is found by the
// finder of the photograph's format when either is first asked for, and each is read and
// parsed only when it is asked for. An XMP packet is read only when it is no larger than
// kMaxPacketBytes (a PNG text chunk than kMaxXmpTextChunkBytes); of the IPTC records, or the
// Photoshop resources that hold them, at most the first kMaxIptcBlockBytes are read. Anything
// damaged gives empty values.
class EmbeddedMetadata {
public:
    // find is null for a photograph whose format was not recognised: it keeps nothing.
    EmbeddedMetadata(PhotoReading& photograph, MetadataFinder find) : photograph_(photograph), find_(find) {}

    XmpValues xmp();
    IptcValues iptc();

private:
    const MetadataPlaces& places();

    PhotoReading& photograph_;
    const MetadataFinder find_;
    std::optional<MetadataPlaces> places_;
};

}  // namespace velto
