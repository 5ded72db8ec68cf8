#pragma once

#include "files/byte_source.h"
#include "files/first_block.h"
#include "files/folder_handle.h"
#include "files/reading_policy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <sys/stat.h>

namespace velto {

// One file of a batch: its zero-terminated name in an open folder, and its first block.
struct FirstReadRequest {
    const FolderHandle* folder = nullptr;
    const char* name = nullptr;
    FirstBlock firstBlock;
};

// What a batch found for one file.
struct FirstRead {
    enum class Kind {
        Read,         // size, time and the first bytes are here
        CannotOpen,   // the open failed with openError
        ReadPlainly,  // anything else (not a regular file, a failed read, no io_uring): the
                      // caller opens and reads this file itself, as if there were no batch
    };
    Kind kind = Kind::ReadPlainly;
    int openError = 0;
    std::int64_t size = 0;
    std::optional<FileTime> lastWrite;
    const std::uint8_t* bytes = nullptr;  // Read: the bytes the first block takes of the file
    std::size_t length = 0;
};

// Opens and reads the first block of up to kMostFiles files with one io_uring submission, so
// that the system calls of a file are shared by the whole batch: per file, a stat by name (what
// an open of that name follows, links included), then in the ring an open into a slot of the
// ring's own file table and the read of the first block into this object's memory. While
// reads wait (the reading policy says when), the stat goes into the ring too, beside the open
// and the read, so that no file's question waits alone. The files stay open in their slots
// until the next batch closes them in the same submission (or the object goes), so that a
// reader that needs more than the first block reads it through the ring too. Only a regular
// file's bytes are given; anything else is left to the caller's plain open. An open in the
// ring never blocks on a FIFO (it asks not to), and a read of one there finds nothing.
//
// Every request submitted has completed before read() returns, so no read outlives the
// memory it fills. One object serves one thread; the ring is set up on that thread's first
// batch, once: when the kernel refuses it, the object is unavailable for good.
class BatchedFirstReads {
public:
    static constexpr std::size_t kMostFiles = 32;

    explicit BatchedFirstReads(IoUringUse use);
    ~BatchedFirstReads();
    BatchedFirstReads(const BatchedFirstReads&) = delete;
    BatchedFirstReads& operator=(const BatchedFirstReads&) = delete;

    // Whether batches go through io_uring; sets the ring up on the first call.
    bool available();

    // Reads the files (at most kMostFiles) as the policy decides (the kernel's read-ahead,
    // when the files' status is asked); each result stays valid until the next call, and
    // each file read stays open in the ring until then. Unavailable, every file is ReadPlainly.
    void read(std::span<const FirstReadRequest> files, const ReadingPolicy& policy);
    const FirstRead& result(std::size_t index) const { return results_[index]; }

    // Reads n bytes from offset on of the file at index of the last batch, through the ring:
    // how many it read (fewer only at the end of the file), or nothing when the file is not
    // open in the ring or the ring did not read it, so that the caller reads it another way.
    std::optional<std::size_t> readFurther(std::size_t index, std::int64_t offset, std::uint8_t* dst, std::size_t n);

private:
    struct Ring;
    // What the ring said of one file's status, open and read; they may arrive in any order.
    struct Completions {
        bool statusInRing = false;  // asked alongside: the result's size is not known yet
        std::size_t readAsked = 0;  // then the bytes the read asked for
        int status = 0;
        int open = 0;
        int read = 0;
    };

    // Queues the file's requests, or leaves it to the plain way; says whether it queued.
    bool queue(std::size_t index, const FirstReadRequest& file, const ReadingPolicy& policy);
    // Takes the status the ring gave the file at index into its result; false when it gave
    // none, or not that of a regular file.
    bool takeStatus(std::size_t index);
    // Tears the ring down, with what is queued and the files in its table: every later batch
    // leaves its files to the plain way.
    void dropRing();
    // Queues the close of the file in the slot, linked to what follows it by linkFlags.
    void queueClose(std::size_t index, unsigned linkFlags);
    // Submits what is queued and waits for all of it; false when the kernel refused it or a
    // wait for it failed.
    bool submitAndReap();
    // Turns the completions into each file's result.
    void settle();

    // The memory reads fill is declared before the ring, so that it outlives it.
    std::unique_ptr<std::uint8_t[]> buffers_;
    std::vector<FirstRead> results_;
    std::vector<Completions> completions_;
    std::unique_ptr<struct statx[]> statuses_;  // what the ring's stats fill
    std::unique_ptr<Ring> ring_;
    std::array<bool, kMostFiles> slotHoldsFile_{};  // a file of the last batch is open there
    bool tried_ = false;
    const IoUringUse use_;
};

}  // namespace velto
