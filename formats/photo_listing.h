#pragma once

#include "folders/native_path.h"

#include <QByteArray>

#include <dirent.h>

#include <cstddef>
#include <vector>

namespace velto {

// A folder's photographs as the main window lists them.
struct PhotoListing {
    NativePath currentFolder;       // the folder as an absolute, clean path
    std::vector<NativePath> names;  // file names without folder, in name order (SortInNameOrder)
    // The names, as bytes, of the files beside them that may be their XMP sidecar files; in
    // the order the folder gives them.
    std::vector<QByteArray> sidecarNames;
};

// Whether a file name (its bytes, whatever they are) names a photograph to list.
using PhotoNameTest = bool (*)(const char* name, std::size_t length);

class DirectoryEntries;

// Gathers a folder's listing from its entries, one at a time, as ListPhotoFiles does: for a
// walk that reads the folder anyway and hands each entry on, so that it is read only once.
class PhotoEntryGatherer {
public:
    PhotoEntryGatherer(PhotoNameTest isPhotoName, PhotoNameTest isSidecarName)
        : isPhotoName_(isPhotoName), isSidecarName_(isSidecarName)
    {
    }

    // Takes the entry when it names a photograph or a sidecar file, as ListPhotoFiles would.
    void consider(const DirectoryEntries& entries, const dirent& entry);
    // The listing of the folder (as an absolute, clean path) from the entries considered
    // since the last call, which start afresh.
    PhotoListing take(NativePath currentFolder);
    // Drops the entries considered since the last call.
    void forget() { listing_ = {}; }

private:
    PhotoNameTest isPhotoName_;
    PhotoNameTest isSidecarName_;
    PhotoListing listing_;
};

// Lists the regular files of one folder, given by its bytes (a link to a regular file counts
// as one), whose names pass the test, leaving out folders, hidden files (name beginning with
// ".") and anything else that is no regular file. Every name is kept with its bytes,
// whatever they are. In the same pass, the regular files whose names pass isSidecarName
// (when given) are kept as sidecar names: a folder without any costs nothing more. Throws
// UserError, naming the folder and the system's reason, when the folder cannot be entered or
// listed.
PhotoListing ListPhotoFiles(const QByteArray& folder, PhotoNameTest isPhotoName, PhotoNameTest isSidecarName = nullptr);

}  // namespace velto
