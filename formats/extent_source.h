#pragma once

#include "files/byte_source.h"
#include "exif/read_only_stream.h"

#include <cstdint>
#include <span>

namespace velto {

// length bytes of a file from offset on.
struct FileExtent {
    std::int64_t offset = 0;
    std::int64_t length = 0;

    friend bool operator==(const FileExtent&, const FileExtent&) = default;
};

// Pieces of a file, joined in order, seen as a source of their own: position 0 is the first
// piece's first byte, and the pieces' lengths add up to the size. The bytes come through the
// stream of the whole file, so what that stream already holds in memory is not read again,
// and nothing is copied before it is asked for. The last-write time is the file's.
//
// The pieces must lie within the file, and the stream must stay attached to it while this
// source is read; the source moves the stream's position.
class ExtentSource final : public ByteSource {
public:
    ExtentSource(ReadOnlyStream& file, std::span<const FileExtent> extents);

    std::int64_t size() const override { return size_; }
    std::size_t readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n) override;
    std::optional<FileTime> lastWriteTime() const override { return file_.lastWriteTime(); }

private:
    ReadOnlyStream& file_;
    std::span<const FileExtent> extents_;
    std::int64_t size_ = 0;
};

}  // namespace velto
