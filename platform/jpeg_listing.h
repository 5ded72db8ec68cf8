#pragma once

#include <QString>
#include <QStringList>

namespace velto {

// A folder's JPEG files as the main window lists them.
struct JpegListing {
    QString currentFolder;  // the folder as an absolute, clean path
    QStringList names;      // file names without folder, in SortNamesIgnoringCase order
};

// Lists the regular files of one folder (a link to a regular file counts as one) whose names
// match the mask "*.jpg;*.jpeg", ignoring letter case, leaving out folders, hidden files
// (name beginning with ".") and anything else that is no regular file. Throws UserError, naming the folder and the
// system's reason, when the folder cannot be entered or listed.
JpegListing ListJpegFiles(const QString& folder);

}  // namespace velto
