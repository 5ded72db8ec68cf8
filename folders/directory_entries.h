#pragma once

#include "folders/native_path.h"

#include <QByteArray>

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <tuple>

namespace velto {

// What tells one real folder from every other, whatever path leads to it.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator<(const FolderIdentity& a, const FolderIdentity& b)
    {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    }
};

// One pass over the entries of a folder, "." and ".." left out. Used by the photograph
// listing and the folder tree; the entry's type comes from the directory itself where the file
// system gives it, so an ordinary file costs no further system call.
class DirectoryEntries {
public:
    explicit DirectoryEntries(const QByteArray& nativePath);
    ~DirectoryEntries();
    DirectoryEntries(const DirectoryEntries&) = delete;
    DirectoryEntries& operator=(const DirectoryEntries&) = delete;

    // 0 while the folder is open and read without error, else the system's error number.
    int error() const { return error_; }

    // The next entry, or nullptr at the end or after an error.
    const dirent* next();

    // The status of an entry of this folder, through a symbolic link when followLinks is set.
    bool statusOf(const dirent& entry, bool followLinks, struct stat& status) const;

    // The folder's identity, when it is open.
    std::optional<FolderIdentity> identity() const;

private:
    DIR* dir_ = nullptr;
    int error_ = 0;
};

// The entry's name: its bytes exactly as the directory holds them, and its text.
NativePath EntryName(const dirent& entry);

}  // namespace velto
