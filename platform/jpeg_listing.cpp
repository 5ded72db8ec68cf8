/*
 * Lists one folder in a single pass: the path is made absolute, each entry is filtered by name and
 * then by type, and the names kept are sorted at the end. A folder that fails to open or to read
 * throws instead of giving a partial list.
 */
#include "platform/jpeg_listing.h"

#include "platform/directory_entries.h"
#include "platform/name_order.h"
#include "platform/system_error_text.h"
#include "platform/user_error.h"

#include <cstring>

namespace velto {

namespace {

// suffix is in lower case; only ASCII letters are folded, whatever the locale.
bool EndsWithIgnoringCase(const char* name, std::size_t length, const char* suffix)
{
    const std::size_t suffixLength = std::strlen(suffix);
    // Without this, tail would point before the start of a name shorter than the suffix.
    if (length < suffixLength)
        return false;
    const char* tail = name + length - suffixLength;
    for (std::size_t i = 0; i < suffixLength; ++i) {
        const char c = tail[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i])
            return false;
    }
    return true;
}

// The mask "*.jpg;*.jpeg", tested on the raw name before any text is made of it.
bool MatchesJpegMask(const char* name)
{
    const std::size_t length = std::strlen(name);
    return EndsWithIgnoringCase(name, length, ".jpg") || EndsWithIgnoringCase(name, length, ".jpeg");
}

bool IsRegularFile(const DirectoryEntries& entries, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    // A link must be followed to learn what it leads to, and some file systems report no type at
    // all; a link without a target fails the status call and is left out.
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

JpegListing ListJpegFiles(const QByteArray& folder)
{
    JpegListing listing;
    listing.currentFolder = NativePath::fromBytes(AbsoluteCleanPath(folder));

    DirectoryEntries entries(listing.currentFolder.bytes);
    while (const dirent* entry = entries.next()) {
        // The cheap name tests come first, so a status call is spent only on names that match.
        if (entry->d_name[0] != '.' && MatchesJpegMask(entry->d_name) && IsRegularFile(entries, *entry))
            listing.names.push_back(EntryName(*entry));
    }
    if (entries.error() != 0)
        throw FolderError(listing.currentFolder.text, entries.error());

    SortInNameOrder(listing.names, [](const NativePath& name) -> const NativePath& { return name; });
    return listing;
}

}  // namespace velto
