#include "files/byte_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto {

ReadOnlyFile::ReadOnlyFile(const char* path, KernelReadAhead readAhead)
{
    open(AT_FDCWD, path, 0, readAhead);
}

ReadOnlyFile::ReadOnlyFile(const FolderHandle& folder, const char* name, KernelReadAhead readAhead)
{
    open(folder.descriptor(), name, folder.error(), readAhead);
}

void ReadOnlyFile::open(int folder, const char* name, int folderError, KernelReadAhead readAhead)
{
    if (folderError != 0) {
        openError_ = folderError;
        return;
    }
    // O_NONBLOCK keeps a FIFO that carries a photograph's name from blocking the open;
    // for regular files it changes nothing. Windows would open the file denying writers here.
    do {
        fd_ = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        openError_ = errno;
        return;
    }

    struct stat status {};
    if (::fstat(fd_, &status) == 0) {
        // Only a regular file has bytes to walk; anything else reads as empty.
        size_ = S_ISREG(status.st_mode) ? status.st_size : 0;
        lastWrite_ = FileTime{status.st_mtim.tv_sec};
    }
    if (RefusesReadAheadIn(readAhead, size_))
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
}

bool IsNotFound(int openError)
{
    return openError == ENOENT;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t ReadOnlyFile::readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, dst + done, n - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t MemorySource::readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n)
{
    if (offset < 0 || static_cast<std::uint64_t>(offset) >= size_)
        return 0;
    const std::size_t available = size_ - static_cast<std::size_t>(offset);
    const std::size_t count = n < available ? n : available;
    std::memcpy(dst, data_ + offset, count);
    return count;
}

}  // namespace velto
