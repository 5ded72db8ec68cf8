#include "bench/floor_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace velto::bench {

long long FloorRead(const std::vector<std::string>& paths)
{
    std::vector<char> buffer(64 * 1024);
    long long total = 0;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        total += got > 0 ? got : 0;
        ::close(fd);
    }
    return total;
}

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
