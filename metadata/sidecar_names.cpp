/*
 * Keeps a folder's sidecar names in a set and probes it with names built from the photograph's, so
 * adding must come before looking up.
 */
#include "metadata/sidecar_names.h"

#include <array>

namespace velto {

bool IsSidecarName(const char* name, std::size_t length)
{
    const QByteArrayView bytes(name, static_cast<qsizetype>(length));
    return bytes.endsWith(".xmp") || bytes.endsWith(".XMP");
}

void SidecarNames::add(QByteArrayView name)
{
    if (IsSidecarName(name.data(), static_cast<std::size_t>(name.size())))
        names_.insert(name.toByteArray());
}

std::optional<QByteArray> SidecarNames::sidecarOf(QByteArrayView photographName) const
{
    if (names_.isEmpty())
        return std::nullopt;
    // "a.b.jpg" has the stem "a.b"; a name without a dot is its own stem, and the last two
    // candidates then repeat the first two.
    const qsizetype lastDot = photographName.lastIndexOf('.');
    const QByteArrayView stem = lastDot < 0 ? photographName : photographName.first(lastDot);
    // The order decides: "a.jpg.xmp" wins over "a.xmp", which "a.png" could match too.
    const std::array<QByteArray, 4> candidates = {
        photographName.toByteArray() + ".xmp",
        photographName.toByteArray() + ".XMP",
        stem.toByteArray() + ".xmp",
        stem.toByteArray() + ".XMP",
    };
    for (const QByteArray& candidate : candidates) {
        if (names_.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace velto
