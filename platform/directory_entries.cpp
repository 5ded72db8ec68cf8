/*
 * Wraps a directory stream so that callers can loop over its entries and ask about each one. The
 * constructor opens the stream and keeps any failure in error_, next() hands out entries until the
 * end or an error, and callers tell the two apart by looking at the error once the loop is over.
 */
#include "platform/directory_entries.h"

#include <QFile>

#include <algorithm>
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
        // readdir returns null both at the end and on failure, and only a failure sets errno, so
        // it is cleared before each call.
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
    // Resolved against the open directory, so the entry's bare name is enough.
    return ::fstatat(::dirfd(dir_), entry.d_name, &status, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<QString> EntryName(const dirent& entry)
{
    const char* bytes = entry.d_name;
    const std::size_t length = std::strlen(bytes);
    QString name = QFile::decodeName(QByteArray::fromRawData(bytes, static_cast<qsizetype>(length)));
    // An ASCII name always comes back as it was; others are checked by encoding them again.
    const bool ascii = std::all_of(bytes, bytes + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && QFile::encodeName(name) != QByteArray::fromRawData(bytes, static_cast<qsizetype>(length)))
        return std::nullopt;
    return name;
}

}  // namespace velto
