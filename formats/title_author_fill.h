#pragma once

#include "exif/exif_values.h"
#include "exif/exif_wanted.h"
#include "formats/embedded_metadata.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace velto {

// Reads a photograph's XMP sidecar file when a value is looked for in it: the file's bytes,
// or nothing when it cannot be read. An empty function for a photograph without one.
using SidecarReader = std::function<std::optional<QByteArray>()>;

// Fills a wanted title or author that the Exif chain left empty (values is none for a
// photograph that gave no Exif values at all) by ChainTitleAndAuthor, from the photograph's
// XMP sidecar file, its XMP packet and its IPTC records, each read only when the chain reaches
// it. A value found here makes the photograph give a line, as an Exif value does; a photograph
// without Exif values then gets values with only that filled.
void FillTitleAndAuthor(std::optional<ExifValues>& values, const NotWantedFlags& notWanted,
                        const SidecarReader& sidecar, EmbeddedMetadata& embedded);

}  // namespace velto
