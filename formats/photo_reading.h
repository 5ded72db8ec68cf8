#pragma once

#include "exif/exif_values.h"
#include "exif/exif_wanted.h"
#include "formats/damage_kind.h"
#include "formats/extent_source.h"
#include "exif/read_only_stream.h"

#include <optional>
#include <vector>

namespace velto {

// What a format's reader works with: the photograph's stream, whose signature has been
// checked, a second stream for a block or a preview inside it, and the values wanted. Where
// the reader gives up because a structure does not fit, it says so in damage.
struct PhotoReading {
    ReadOnlyStream& file;
    ReadOnlyStream& inner;
    const ExifWanted& wanted;
    DamageKind damage = DamageKind::None;
};

// The bytes at the start of a file by which a format is known.
using SignatureTest = bool (*)(ReadOnlyStream& file);

// A format's reader: the photograph's values, or none when it holds no Exif data where the
// format keeps it, or when what leads there is damaged (then with the photograph's damage
// set). Values without a record may come with damage too: a block whose header is broken.
using FormatReader = std::optional<ExifValues> (*)(PhotoReading& photograph);

// Where a photograph keeps its XMP packet and its IPTC records: the pieces of the file that
// hold each, joined in order; no pieces when it keeps none there, or when what leads there is
// damaged. Every piece lies within the file. Finding them reads only the headers that lead
// there, never the packet or the records themselves.
struct MetadataPlaces {
    // How the pieces hold the XMP packet.
    enum class Xmp {
        Packet,        // the packet itself
        PngTextChunk,  // the data of a PNG iTXt chunk: keywords, then the packet, maybe zlib data
    };
    // How the pieces hold the IPTC records.
    enum class Iptc {
        Records,             // the records themselves
        PhotoshopResources,  // a run of Photoshop resource blocks, one of which holds them
    };

    std::vector<FileExtent> xmp;
    Xmp xmpForm = Xmp::Packet;
    std::vector<FileExtent> iptc;
    Iptc iptcForm = Iptc::Records;
};

// Where a format keeps the XMP packet and the IPTC records of a photograph of that format.
using MetadataFinder = MetadataPlaces (*)(PhotoReading& photograph);

}  // namespace velto
