#pragma once

#include "files/first_block.h"

#include <chrono>
#include <cstdint>

namespace velto {

// Whether the kernel may read further into a file than the reads ask for. Only the first
// kilobytes of a photograph are ever read, so read-ahead past them is wasted disk time; but
// asking the kernel to refrain costs a system call, wasted too when the file's pages are in
// memory already.
enum class KernelReadAhead { Allowed, Refused };

// Whether the kernel is told not to read ahead in a file of that size: only while read-ahead
// is refused, and only in a file larger than the largest first block. The kernel reads ahead
// no further than a file's end, so in a smaller file read-ahead costs a few pages more in the
// same trip to the disk, less than the call that would refuse it.
bool RefusesReadAheadIn(KernelReadAhead readAhead, std::int64_t fileSize);

// How one reader (a thread that reads files, one after another or in batches) reads them,
// decided from how long its reads took: whether they wait for the disk, so whether the
// kernel may read ahead in a file, and how large a first block a file's first read takes.
// Every decision of that kind is made here, from the one clock its reader's reads are timed
// by, and the opens and reads take what it decides.
class ReadingPolicy {
public:
    // Longer than a read from the page cache takes, open to close: a read that took this
    // long most likely waited for the disk.
    static constexpr auto kDiskWait = std::chrono::microseconds(50);

    // Notes how long the reader's last reads took per file, open to close.
    void noteReads(std::chrono::steady_clock::duration perFile) { readsWait_ = perFile > kDiskWait; }

    // Whether reads wait for the disk: the last ones noted took longer than a read from memory.
    bool readsWait() const { return readsWait_; }

    // Refused only while reads wait: a cold disk would read far past the few kilobytes wanted,
    // but from memory asking the kernel to refrain is a system call for nothing.
    KernelReadAhead kernelReadAhead() const { return readsWait_ ? KernelReadAhead::Refused : KernelReadAhead::Allowed; }

    // The first block of a file whose format's reader takes formatsOwn bytes in its first read.
    FirstBlock firstBlock(std::int64_t formatsOwn) const;

private:
    bool readsWait_ = false;
};

}  // namespace velto
