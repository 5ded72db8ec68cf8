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
// photograph that gave no Exif values at all) by the chains of ChainTitleAndAuthor: the XMP
// sidecar file first, then the XMP packet inside the photograph, property by property, then
// its IPTC records. Each source is read only when the sources before it leave a wanted value
// empty that it could fill. A value found here makes the photograph give a line, as an Exif
// value does; a photograph without Exif values then gets values with only that filled.
void FillTitleAndAuthor(std::optional<ExifValues>& values, const NotWantedFlags& notWanted,
                        const SidecarReader& sidecar, EmbeddedMetadata& embedded);

}  // namespace velto
