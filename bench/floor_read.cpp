/*
 * Reads the first 64 KiB of many files with plain system calls, and can first drop their cached
 * pages so that the reading starts cold. Each reader reuses one buffer for all its files. Folders
 * and files that cannot be opened are skipped without a report.
 */
#include "bench/floor_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace velto::bench {

namespace {

long long ReadAndClose(int fd, std::vector<char>& buffer)
{
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    // A failed read returns -1, which must not lower the total.
    return got > 0 ? got : 0;
}

}  // namespace

long long FloorRead(const std::vector<FolderFiles>& folders)
{
    std::vector<char> buffer(64 * 1024);
    long long total = 0;
    for (const FolderFiles& folder : folders) {
        const int folderFd = ::open(folder.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0)
            continue;
        for (const std::string& name : folder.names) {
            const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0)
                total += ReadAndClose(fd, buffer);
        }
        ::close(folderFd);
    }
    return total;
}

long long FullPathFloorRead(const std::vector<std::string>& paths)
{
    std::vector<char> buffer(64 * 1024);
    long long total = 0;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            total += ReadAndClose(fd, buffer);
    }
    return total;
}

// The kernel drops only clean pages, so freshly written data is synced first. The length 0 means
// up to the end of the file.
void EvictFromPageCache(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

}  // namespace velto::bench
