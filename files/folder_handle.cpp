#include "files/folder_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velto {

FolderHandle::FolderHandle(const QByteArray& path)
{
    // O_PATH: the folder is only a place to look names up in, so it needs no read permission.
    do {
        fd_ = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        error_ = errno;
}

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace velto
