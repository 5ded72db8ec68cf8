// The batch of a build without liburing: it is never available, so every file of a batch is
// opened and read the plain way, as where the kernel refuses io_uring.
#include "files/batched_first_reads.h"

#include <algorithm>

namespace velto {

struct BatchedFirstReads::Ring {};

BatchedFirstReads::BatchedFirstReads(IoUringUse use) : use_(use) {}

BatchedFirstReads::~BatchedFirstReads() = default;

bool BatchedFirstReads::available()
{
    tried_ = true;
    return false;
}

void BatchedFirstReads::read(std::span<const FirstReadRequest> files, const ReadingPolicy&)
{
    results_.assign(std::max(files.size(), kMostFiles), FirstRead{});
}

std::optional<std::size_t> BatchedFirstReads::readFurther(std::size_t, std::int64_t, std::uint8_t*, std::size_t)
{
    return std::nullopt;
}

}  // namespace velto
