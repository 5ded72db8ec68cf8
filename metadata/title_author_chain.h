#pragma once

#include "metadata/iptc_records.h"
#include "metadata/xmp_packet_reader.h"

#include <QString>

namespace velto {

// What a photograph's sources beyond Exif hold, each value trimmed and empty when absent or
// not read. XMP comes from the sidecar file and from the packet inside the photograph. Each
// source is read when the chain first asks for it, and only then.
class MetadataSources {
public:
    virtual const XmpValues& sidecar() = 0;
    virtual const XmpValues& embedded() = 0;
    virtual const IptcValues& iptc() = 0;

protected:
    ~MetadataSources() = default;
};

struct TitleAndAuthor {
    QString title;
    QString author;

    friend bool operator==(const TitleAndAuthor&, const TitleAndAuthor&) = default;
};

// Which of the two values the photograph's line shows.
struct TitleAuthorWanted {
    bool title = true;
    bool author = true;
};

// The title and the author once the sources beyond Exif have filled what the Exif chain left
// empty (exif holds the Exif chain's trimmed values). A value of Exif stays as it is, and so
// does a value not wanted. An empty title is taken from the first that is not empty of:
// dc:title (sidecar, then embedded), dc:description (sidecar, then embedded), IPTC Object
// Name, IPTC Caption/Abstract; an empty author from dc:creator (sidecar, then embedded), then
// IPTC By-line. A source is asked for only when a chain reaches it.
TitleAndAuthor ChainTitleAndAuthor(const TitleAndAuthor& exif, TitleAuthorWanted wanted, MetadataSources& sources);

}  // namespace velto
