#pragma once

#include "files/byte_source.h"
#include "files/first_block.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <array>
#include <memory>

namespace velto {

// The position-based view of one photograph that the segment walk and the Exif reader share.
//
// A position is a plain number: moving never fails, and it may lie below 0 or past the end.
// A read gives zero bytes for every part outside the file and always moves the position by
// the count asked for. Reads are served from memory: the first block of the file is read in
// one call (or read where the source holds it already), and a read outside it loads a
// further window (up to the end hint, when one was given) in one more call, so a whole walk
// costs one or two system calls. A few such windows
// are kept, the least recently used giving way, so that a directory and the values it points
// to elsewhere do not keep pushing each other out.
class ReadOnlyStream {
public:
    ReadOnlyStream();

    // Starts on a new source at position 0, forgetting everything read before. The first
    // read loads the first block from the start, unless the source holds at least as many
    // bytes already: then all it holds serve as the first block.
    void attach(ByteSource& source, FirstBlock firstBlock = FirstBlock(FirstBlock::kUsual));

    std::int64_t size() const { return size_; }
    std::int64_t position() const { return position_; }
    void seek(std::int64_t position) { position_ = position; }
    void moveBy(std::int64_t count) { position_ += count; }

    // Fills dst with n bytes from the position (zeros outside the file), moves the position
    // by n and returns how many of the bytes came from the file.
    std::size_t read(std::uint8_t* dst, std::size_t n)
    {
        // Most reads of a walk lie in the first block: those cost a copy and no call.
        if (!first_.covers(position_, n))
            return readBeyondFirstBlock(dst, n);
        std::memcpy(dst, firstData_ + (position_ - first_.start), n);
        position_ += static_cast<std::int64_t>(n);
        return n;
    }

    // Says that reads up to (not including) end are likely, so that a window loaded for a
    // read before end reaches as far as end.
    void expectReadsUntil(std::int64_t end) { expectedEnd_ = end; }

    // The last-write time of the source, when it has one.
    std::optional<FileTime> lastWriteTime() const { return source_->lastWriteTime(); }

private:
    struct Window {
        std::int64_t start = 0;
        std::size_t length = 0;
        std::uint64_t lastUse = 0;
        std::unique_ptr<std::uint8_t[]> bytes;

        bool covers(std::int64_t from, std::size_t n) const
        {
            return from >= start && from - start + static_cast<std::int64_t>(n) <= static_cast<std::int64_t>(length);
        }
    };
    static constexpr std::size_t kLaterWindows = 3;

    std::size_t readBeyondFirstBlock(std::uint8_t* dst, std::size_t n);
    Window* laterWindowCovering(std::int64_t from, std::size_t n);
    std::size_t readOutsideWindows(std::uint8_t* dst, std::size_t n);
    void loadFirstBlock();
    void load(Window& window, std::int64_t start, std::int64_t end);

    ByteSource* source_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    std::int64_t expectedEnd_ = 0;
    FirstBlock firstBlock_{FirstBlock::kUsual};
    bool firstLoaded_ = false;
    std::uint64_t uses_ = 0;
    Window first_;
    // Where the first block's bytes are: first_'s own memory, or the source's when it holds
    // them already.
    const std::uint8_t* firstData_ = nullptr;
    std::array<Window, kLaterWindows> later_;
};

}  // namespace velto
