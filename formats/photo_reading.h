#pragma once

#include "exif/exif_values.h"
#include "exif/exif_wanted.h"
#include "formats/damage_kind.h"
#include "platform/read_only_stream.h"

#include <optional>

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

}  // namespace velto
