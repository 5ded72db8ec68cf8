#pragma once

#include "metadata/iptc_records.h"
#include "metadata/xmp_packet_reader.h"

#include <QString>

namespace velto {

// What a photograph's sources beyond Exif hold, each value trimmed and empty when absent or
// not read. XMP comes from the sidecar file and from the packet inside the photograph.
struct MetadataSources {
    XmpValues sidecar;
    XmpValues embedded;
    IptcValues iptc;
};

struct TitleAndAuthor {
    QString title;
    QString author;

    friend bool operator==(const TitleAndAuthor&, const TitleAndAuthor&) = default;
};

// The title and the author once the sources beyond Exif have filled what the Exif chain left
// empty (exif holds the Exif chain's trimmed values). A value of Exif stays as it is. An empty
// title is taken from the first that is not empty of: dc:title (sidecar, then embedded),
// dc:description (sidecar, then embedded), IPTC Object Name, IPTC Caption/Abstract; an empty
// author from dc:creator (sidecar, then embedded), then IPTC By-line.
TitleAndAuthor ChainTitleAndAuthor(const TitleAndAuthor& exif, const MetadataSources& sources);

}  // namespace velto
