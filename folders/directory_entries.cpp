/*
 * Reads a folder through one directory stream and asks the status of its entries relative to that
 * same stream. A failed open or read is kept in error_, after which next() gives nullptr for good.
 * An entry lives in the stream's own memory, so a caller must be done with it before asking for
 * the next.
 */
#include "folders/directory_entries.h"

#include "text/name_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace velto {

DirectoryEntries::DirectoryEntries(const QByteArray& nativePath) : dir_(::opendir(nativePath.constData()))
{
    if (!dir_)
        error_ = errno;
}

DirectoryEntries::~DirectoryEntries()
{
    if (dir_)
        ::closedir(dir_);
}

const dirent* DirectoryEntries::next()
{
    while (dir_ && error_ == 0) {
        // readdir gives nullptr both at the end and on failure; only errno, cleared beforehand,
        // tells the two apart.
        errno = 0;
        const dirent* entry = ::readdir(dir_);
        if (!entry) {
            error_ = errno;
            return nullptr;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            return entry;
    }
    return nullptr;
}

bool DirectoryEntries::statusOf(const dirent& entry, bool followLinks, struct stat& status) const
{
    return ::fstatat(::dirfd(dir_), entry.d_name, &status, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<FolderIdentity> DirectoryEntries::identity() const
{
    struct stat status {};
    if (!dir_ || ::fstat(::dirfd(dir_), &status) != 0)
        return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino};
}

NativePath EntryName(const dirent& entry)
{
    QByteArray bytes(entry.d_name);
    QString text = NameText(bytes);
    return {std::move(bytes), std::move(text)};
}

}  // namespace velto
