#pragma once

#include "exif/exif_values.h"
#include "exif/exif_wanted.h"
#include "formats/damage_kind.h"
#include "formats/format_table.h"
#include "formats/title_author_fill.h"
#include "files/byte_source.h"
#include "exif/read_only_stream.h"

#include <optional>

namespace velto {

// Reads photographs one after another, each by the row of the format table that its caller
// picked for it (FormatRowOrJpeg: a name of no known format is read by the JPEG rules), its
// first read taking the first block the caller gives: a file that begins with the JPEG
// signature is read by the JPEG rules whatever its row, and any other file is read by its
// row's reader once its signature matches. With titles and authors beyond Exif wanted, a title or an author that the
// Exif data leaves empty is then looked for in the sidecar file and in the XMP packet and
// IPTC records where the format keeps them (FillTitleAndAuthor); a file whose signature does
// not match has only its sidecar file. One reader serves a whole run, so its buffers are
// allocated once.
//
// Memory: two streams (one over the file, one over a block inside it), each a first block of
// 32 KiB and at most three windows of 128 KiB, 1.6 MiB in all; and a HEIF item's list of
// extents, at most 65,535 of 16 bytes (1 MiB) and only as many as its "iloc" box really
// holds. With titles beyond Exif, while one photograph is read: its sidecar file and its XMP
// packet, 1 MiB each at most (a PNG text chunk 64 KiB more), and at most 1 MiB of its IPTC
// records or Photoshop resources. Nothing is sized by what a box or a chunk claims to hold.
class PhotoReader {
public:
    explicit PhotoReader(const ExifWanted& wanted) : wanted_(wanted) {}

    // The photograph's values; none when it holds no Exif data where its reader looks, and
    // no title or author beyond it either. damage says why a photograph without a record gave
    // none, when its reader found it damaged: a file that does not begin as its row's format
    // does is not its format (empty, when it holds no byte).
    std::optional<ExifValues> read(ByteSource& photograph, const FormatRow& row, FirstBlock firstBlock,
                                   DamageKind& damage, const SidecarReader& sidecar = {});

private:
    // The row that reads the photograph, its stream attached; null when its signature does
    // not match.
    const FormatRow* attach(ByteSource& photograph, const FormatRow& row, FirstBlock firstBlock);

    const ExifWanted& wanted_;
    ReadOnlyStream file_;   // the whole file
    ReadOnlyStream inner_;  // a TIFF block or a preview inside it
};

}  // namespace velto
