/*
 * Sorts one folder's entries into photographs and sidecar files in a single pass, with the two
 * name tests supplied by the caller. Hidden entries are skipped, both groups take only regular
 * files or links to them, and a folder that cannot be opened or read to its end throws.
 */
#include "platform/photo_listing.h"

#include "platform/directory_entries.h"
#include "platform/name_order.h"
#include "platform/system_error_text.h"
#include "platform/user_error.h"

#include <cstring>

namespace velto {

namespace {

bool IsRegularFile(const DirectoryEntries& entries, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {};
    return entries.statusOf(entry, true, status) && S_ISREG(status.st_mode);
}

UserError FolderError(const QString& folder, int error)
{
    return UserError(QStringLiteral("フォルダ %1 は開けません。 %2").arg(folder, SystemErrorText(error)));
}

}  // namespace

PhotoListing ListPhotoFiles(const QByteArray& folder, PhotoNameTest isPhotoName, PhotoNameTest isSidecarName)
{
    PhotoListing listing;
    listing.currentFolder = NativePath::fromBytes(AbsoluteCleanPath(folder));

    DirectoryEntries entries(listing.currentFolder.bytes);
    while (const dirent* entry = entries.next()) {
        if (entry->d_name[0] == '.')
            continue;
        const std::size_t length = std::strlen(entry->d_name);
        // The photo test has precedence: a name that passes it is never tried as a sidecar, even
        // when the entry turns out to be no regular file.
        if (isPhotoName(entry->d_name, length)) {
            if (IsRegularFile(entries, *entry))
                listing.names.push_back(EntryName(*entry));
        } else if (isSidecarName && isSidecarName(entry->d_name, length) && IsRegularFile(entries, *entry)) {
            // Sidecar names are kept as raw bytes in directory order; only the photo names are
            // sorted.
            listing.sidecarNames.emplace_back(entry->d_name, static_cast<qsizetype>(length));
        }
    }
    if (entries.error() != 0)
        throw FolderError(listing.currentFolder.text, entries.error());

    SortInNameOrder(listing.names, [](const NativePath& name) -> const NativePath& { return name; });
    return listing;
}

}  // namespace velto
