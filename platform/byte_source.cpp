#include "platform/byte_source.h"

#include "platform/read_only_stream.h"
#include "platform/system_error_text.h"
#include "platform/user_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto {

ReadOnlyFile::ReadOnlyFile(const NativePath& path, KernelReadAhead readAhead)
{
    open(AT_FDCWD, path.bytes.constData(), 0, [&path] { return path.text; }, readAhead);
}

ReadOnlyFile::ReadOnlyFile(const FolderHandle& folder, const QByteArray& name, const std::function<QString()>& pathText,
                           KernelReadAhead readAhead)
{
    open(folder.descriptor(), name.constData(), folder.error(), pathText, readAhead);
}

void ReadOnlyFile::open(int folder, const char* name, int folderError, const std::function<QString()>& pathText,
                        KernelReadAhead readAhead)
{
    // O_NONBLOCK keeps a FIFO that carries a photograph's name from blocking the open;
    // for regular files it changes nothing. Windows would open the file denying writers here.
    int error = folderError;
    if (error == 0) {
        do {
            fd_ = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            error = errno;
    }
    if (fd_ < 0)
        throw UserError(QStringLiteral("ファイル %1 は開けません。 %2 ").arg(pathText(), SystemErrorText(error)));

    struct stat status {};
    if (::fstat(fd_, &status) == 0) {
        // Only a regular file has bytes to walk; anything else reads as empty.
        size_ = S_ISREG(status.st_mode) ? status.st_size : 0;
        lastWrite_ = FileTime{status.st_mtim.tv_sec};
    }
    // A file no larger than a first block is read whole by the first read anyway.
    if (readAhead == KernelReadAhead::Refused && size_ > ReadOnlyStream::kLargestFirstBlock)
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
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
