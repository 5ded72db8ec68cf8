#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

#include <cstddef>
#include <optional>

namespace velto {

// Whether a file name (its bytes) can be an XMP sidecar file's: it ends in ".xmp" or ".XMP".
bool IsSidecarName(const char* name, std::size_t length);

// The names in one folder that could be XMP sidecar files, collected once while the folder
// is listed, and the sidecar of each photograph in it. Most folders hold no such name, and
// then finding a photograph's sidecar costs nothing.
class SidecarNames {
public:
    // Takes one name of the folder's listing that is an ordinary file; keeps it only when it
    // ends in ".xmp" or ".XMP".
    void add(QByteArrayView name);

    bool isEmpty() const { return names_.isEmpty(); }

    // The sidecar of the photograph NAME.EXT: the first of NAME.EXT.xmp, NAME.EXT.XMP,
    // NAME.xmp and NAME.XMP that was added, names compared as bytes exactly (NAME is the name
    // up to its last dot). Nothing when none was.
    std::optional<QByteArray> sidecarOf(QByteArrayView photographName) const;

private:
    QSet<QByteArray> names_;
};

}  // namespace velto
