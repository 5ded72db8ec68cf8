#pragma once

#include "platform/batched_first_reads.h"
#include "platform/byte_source.h"
#include "platform/folder_handle.h"

#include <optional>

namespace velto {

// A photograph whose size, time and first bytes a batch read already: reads within those
// bytes come from memory; a read beyond them opens the file again by its name, once, and
// reads the rest from it as a plain open would.
class PrefetchedFile final : public ByteSource {
public:
    // first must be a Read result; it, the folder and the name outlive this object.
    PrefetchedFile(const FirstRead& first, const FolderHandle& folder, const char* name, KernelReadAhead readAhead)
        : first_(first), folder_(folder), name_(name), readAhead_(readAhead)
    {
    }

    std::int64_t size() const override { return first_.size; }
    std::size_t readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n) override;
    std::optional<FileTime> lastWriteTime() const override { return first_.lastWrite; }
    std::span<const std::uint8_t> heldBytes() const override { return {first_.bytes, first_.length}; }

private:
    const FirstRead& first_;
    const FolderHandle& folder_;
    const char* name_;
    const KernelReadAhead readAhead_;
    std::optional<ReadOnlyFile> rest_;
};

}  // namespace velto
