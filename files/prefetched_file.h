#pragma once

#include "files/batched_first_reads.h"
#include "files/byte_source.h"
#include "files/folder_handle.h"

#include <optional>

namespace velto {

// A photograph whose size, time and first bytes a batch read already: reads within those
// bytes come from memory; a read beyond them goes through the batch's ring, where the file is
// still open, or, when the ring cannot read it, opens the file again by its name, once, and
// reads the rest from it as a plain open would.
class PrefetchedFile final : public ByteSource {
public:
    // first must be a Read result of the batch's last read, at index; it, the batch, the
    // folder and the name outlive this object. Without a batch, reads beyond the first bytes
    // open the file again.
    PrefetchedFile(const FirstRead& first, BatchedFirstReads* batch, std::size_t index, const FolderHandle& folder,
                   const char* name, KernelReadAhead readAhead)
        : first_(first), batch_(batch), index_(index), folder_(folder), name_(name), readAhead_(readAhead)
    {
    }

    std::int64_t size() const override { return first_.size; }
    std::size_t readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n) override;
    std::optional<FileTime> lastWriteTime() const override { return first_.lastWrite; }
    std::span<const std::uint8_t> heldBytes() const override { return {first_.bytes, first_.length}; }

private:
    const FirstRead& first_;
    BatchedFirstReads* batch_;  // null once its ring could not read the file
    const std::size_t index_;
    const FolderHandle& folder_;
    const char* name_;
    const KernelReadAhead readAhead_;
    std::optional<ReadOnlyFile> rest_;
};

}  // namespace velto
