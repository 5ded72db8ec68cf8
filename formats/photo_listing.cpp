/*
 * Lists a folder's photos and sidecar files: each directory entry is offered to a gatherer, which
 * sorts it by the name tests and hands over the finished listing at the end.
 */
#include "formats/photo_listing.h"

#include "folders/directory_entries.h"
#include "folders/name_order.h"
#include "text/system_error_text.h"
#include "text/user_error.h"

#include <cstring>
#include <utility>

namespace velto {

namespace {

bool IsRegularFile(const DirectoryEntries& entries, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    // Only a link or an entry of unknown type needs its status read; other types are settled by
    // the entry itself.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {};
    return entries.statusOf(entry, true, status) && S_ISREG(status.st_mode);
}

UserError FolderError(const QString& folder, int error)
{
    // Both texts go into one arg call, so a "%2" within the folder's name is not taken for a
    // placeholder.
    return UserError(QStringLiteral("フォルダ %1 は開けません。 %2").arg(folder, SystemErrorText(error)));
}

}  // namespace

void PhotoEntryGatherer::consider(const DirectoryEntries& entries, const dirent& entry)
{
    if (entry.d_name[0] == '.')
        return;
    const std::size_t length = std::strlen(entry.d_name);
    // The name is tested first, as the file check may cost a status call.
    if (isPhotoName_(entry.d_name, length)) {
        if (IsRegularFile(entries, entry))
            listing_.names.push_back(EntryName(entry));
    } else if (isSidecarName_ && isSidecarName_(entry.d_name, length) && IsRegularFile(entries, entry)) {
        listing_.sidecarNames.emplace_back(entry.d_name, static_cast<qsizetype>(length));
    }
}

PhotoListing PhotoEntryGatherer::take(NativePath currentFolder)
{
    // Leaves the gatherer empty; only the photo names are sorted, sidecar names keep directory
    // order.
    PhotoListing listing = std::exchange(listing_, {});
    listing.currentFolder = std::move(currentFolder);
    SortInNameOrder(listing.names, [](const NativePath& name) -> const NativePath& { return name; });
    return listing;
}

PhotoListing ListPhotoFiles(const QByteArray& folder, PhotoNameTest isPhotoName, PhotoNameTest isSidecarName)
{
    NativePath currentFolder = NativePath::fromBytes(AbsoluteCleanPath(folder));
    PhotoEntryGatherer gatherer(isPhotoName, isSidecarName);
    DirectoryEntries entries(currentFolder.bytes);
    while (const dirent* entry = entries.next())
        gatherer.consider(entries, *entry);
    // The loop also ends on a failure, so without this check a partial listing would pass as
    // whole.
    if (entries.error() != 0)
        throw FolderError(currentFolder.text, entries.error());
    return gatherer.take(std::move(currentFolder));
}

}  // namespace velto
