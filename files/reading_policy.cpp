#include "files/reading_policy.h"

#include <algorithm>

namespace velto {

bool RefusesReadAheadIn(KernelReadAhead readAhead, std::int64_t fileSize)
{
    return readAhead == KernelReadAhead::Refused && fileSize > FirstBlock::kLargest;
}

RunReading RunReadingOn(FileSystemKind kind, RunReading asked)
{
    if (kind == FileSystemKind::Local || asked.mostReaders <= 1)
        return asked;
    return {IoUringUse::Refused, std::max(asked.mostReaders, kReadersOnServedFileSystems)};
}

FirstBlock ReadingPolicy::firstBlock(std::int64_t formatsOwn) const
{
    // From memory every further byte of a first read costs a copy, so the format's own first
    // block; while reads wait for the disk each further request costs a seek rather than a
    // copy, so at least a whole usual first block.
    if (readsWait())
        return FirstBlock(std::max(formatsOwn, FirstBlock::kUsual));
    return FirstBlock(formatsOwn);
}

}  // namespace velto
