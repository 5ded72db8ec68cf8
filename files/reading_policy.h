#pragma once

#include "files/file_system_kind.h"
#include "files/first_block.h"

#include <chrono>
#include <cstdint>

namespace velto {

// Whether the kernel may read further into a file than the reads ask for. Only the first
// kilobytes of a photograph are ever read, so read-ahead past them is wasted disk time; but
// asking the kernel to refrain costs a system call, wasted too when the file's pages are in
// memory already.
enum class KernelReadAhead { Allowed, Refused };

// Whether a reader may hand its opens and reads to the kernel's io_uring. Refused keeps it
// to plain system calls, as does a kernel or a seccomp filter that refuses io_uring, or
// VELTO_NO_IO_URING set in the environment.
enum class IoUringUse { Allowed, Refused };

// How a run reads its files as a whole: whether its readers may batch through io_uring, and
// the most readers at once.
struct RunReading {
    IoUringUse ioUring;
    int mostReaders;
};

// Readers that keep as many requests in flight as a whole batch of the ring.
inline constexpr int kReadersOnServedFileSystems = 32;

// How a run reads files on a file system of that kind, asked to read as asked. On a local
// one, as asked: the ring's reads are served in the kernel, a batch in one trip. On a served
// one (a network share, FUSE) the kernel hands each of the ring's requests to a worker thread
// of its own, and a batch waits for its slowest file before any of its files is parsed, where
// plain readers parse each file as soon as it is read: there the readers use plain system
// calls, and as many of them as a batch has files. One reader, asked for, stays one.
RunReading RunReadingOn(FileSystemKind kind, RunReading asked);

// When the status of the files of a batch of first reads is asked (ReadingPolicy::statusLookup).
enum class StatusLookup { BeforeTheBatch, AlongsideTheReads };

// Whether the kernel is told not to read ahead in a file of that size: only while read-ahead
// is refused, and only in a file larger than the largest first block. The kernel reads ahead
// no further than a file's end, so in a smaller file read-ahead costs a few pages more in the
// same trip to the disk, less than the call that would refuse it.
bool RefusesReadAheadIn(KernelReadAhead readAhead, std::int64_t fileSize);

// Whether most recent reads waited for the disk, as a share that every read noted moves an
// eighth of the way towards all (it waited) or none (it did not). A few slow reads from
// memory (a first touch of a buffer, a thread that lost its processor on a busy machine) stay
// well below half; six waits in a row pass it, and six reads from memory after a long wait
// bring it below again.
class RecentWaits {
public:
    void note(bool waited) { share_ += ((waited ? kAll : 0) - share_) / 8; }
    // As if every recent read had waited.
    void fill() { share_ = kAll; }
    bool most() const { return share_ > kAll / 2; }

private:
    static constexpr int kAll = 256;
    int share_ = 0;
};

// How one reader (a thread that reads files, one after another or in batches) reads them,
// decided from how long its reads took: whether they wait for the disk, so whether the
// kernel may read ahead in a file, and how large a first block a file's first read takes.
// Every decision of that kind is made here, from the one clock its reader's reads are timed
// by, and the opens and reads take what it decides.
// The judgement goes by most recent reads (RecentWaits), not the last one alone: a read from
// memory that took long because its thread lost the processor must not make the next files
// read as if from a disk, with larger first blocks and a system call each to refuse
// read-ahead.
class ReadingPolicy {
public:
    // Longer than a read from the page cache takes, open to close: a read that took this
    // long most likely waited for the disk.
    static constexpr auto kDiskWait = std::chrono::microseconds(50);

    // Notes how long the reader's last reads took per file, open to close, and returns
    // whether they waited for the disk: took longer than a read from memory.
    bool noteReads(std::chrono::steady_clock::duration perFile)
    {
        const bool waited = perFile > kDiskWait;
        recent_.note(waited);
        return waited;
    }

    // Notes that other readers' reads wait for the disk: this reader's are judged to wait
    // too, from its first read on, until its own reads say otherwise.
    void noteReadsWaitElsewhere() { recent_.fill(); }

    // Whether reads wait for the disk: most recent ones did.
    bool readsWait() const { return recent_.most(); }

    // Refused only while reads wait: a cold disk would read far past the few kilobytes wanted,
    // but from memory asking the kernel to refrain is a system call for nothing.
    KernelReadAhead kernelReadAhead() const
    {
        return readsWait() ? KernelReadAhead::Refused : KernelReadAhead::Allowed;
    }

    // How a batch of first reads learns its files' status (type, size, time of last write).
    // From memory, each is asked before the batch goes to the kernel: a system call each, and
    // nothing more. While reads wait (a cold disk, a network share), one by one they would
    // wait one after another, so they are asked alongside the opens and reads, all in flight
    // at once; each is then handed to one of the kernel's worker threads, which only pays
    // where every question waits.
    StatusLookup statusLookup() const
    {
        return readsWait() ? StatusLookup::AlongsideTheReads : StatusLookup::BeforeTheBatch;
    }

    // The first block of a file whose format's reader takes formatsOwn bytes in its first read.
    FirstBlock firstBlock(std::int64_t formatsOwn) const;

private:
    RecentWaits recent_;
};

}  // namespace velto
