#pragma once

#include "platform/native_path.h"
#include "platform/photo_formats.h"

#include <QByteArray>

#include <vector>

namespace velto {

// A folder's photographs as the main window lists them.
struct PhotoListing {
    NativePath currentFolder;       // the folder as an absolute, clean path
    std::vector<NativePath> names;  // file names without folder, in name order (SortInNameOrder)
};

// Lists the regular files of one folder, given by its bytes (a link to a regular file counts
// as one), whose names are targets of the given kinds (IsTargetName: JPEG files by the mask
// "*.jpg;*.jpeg", or every known photograph format), ignoring the case of ASCII letters,
// leaving out folders, hidden files (name beginning with ".") and anything else that is no
// regular file. Every name is kept with its bytes, whatever they are. Throws UserError, naming
// the folder and the system's reason, when the folder cannot be entered or listed.
PhotoListing ListPhotoFiles(const QByteArray& folder, TargetKinds kinds);

}  // namespace velto
