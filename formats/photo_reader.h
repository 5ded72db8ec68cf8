#pragma once

#include "exif/exif_values.h"
#include "exif/exif_wanted.h"
#include "formats/damage_kind.h"
#include "platform/byte_source.h"
#include "platform/read_only_stream.h"

#include <QByteArrayView>

#include <optional>

namespace velto {

// Reads photographs one after another, each by the row of the format table that its name's
// extension picks: the first read takes that format's first block, a file that begins with
// the JPEG signature is read by the JPEG rules whatever its name, and any other file is read
// by its format's reader once its signature matches. A name of no known format is read by
// the JPEG rules. One reader serves a whole run, so its buffers are allocated once.
//
// Memory: two streams (one over the file, one over a block inside it), each a first block of
// 32 KiB and at most three windows of 128 KiB, 1.6 MiB in all; and a HEIF item's list of
// extents, at most 65,535 of 16 bytes (1 MiB) and only as many as its "iloc" box really
// holds. Nothing is sized by what a box or a chunk claims to hold.
class PhotoReader {
public:
    explicit PhotoReader(const ExifWanted& wanted) : wanted_(wanted) {}

    // The photograph's values; none when it holds no Exif data where its reader looks. damage
    // says why a photograph without a record gave none, when its reader found it damaged: a
    // file that does not begin as its extension's format does is not its format (empty,
    // when it holds no byte).
    std::optional<ExifValues> read(ByteSource& photograph, QByteArrayView name, DamageKind& damage);

private:
    const ExifWanted& wanted_;
    ReadOnlyStream file_;   // the whole file
    ReadOnlyStream inner_;  // a TIFF block or a preview inside it
};

}  // namespace velto
