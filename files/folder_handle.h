#pragma once

#include <QByteArray>

namespace velto {

// A folder held open so that the files in it are opened by their names alone: the kernel
// looks up the folder's path once, not again for every file in it. It only lets names be
// looked up in the folder; nothing is read from or written to the folder through it.
class FolderHandle {
public:
    // Opens the folder by its bytes. Never throws: a folder that cannot be opened gives a
    // handle whose error() says why, and every file opened in it fails with that reason.
    explicit FolderHandle(const QByteArray& path);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The descriptor to open names relative to; -1 when the folder could not be opened.
    int descriptor() const { return fd_; }
    // The system's error number when the folder could not be opened, else 0.
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace velto
