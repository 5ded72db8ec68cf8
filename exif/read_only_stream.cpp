#include "exif/read_only_stream.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

// A later window never exceeds this; an Exif segment ends well inside it.
constexpr std::int64_t kLaterWindowMax = 128 * 1024;
// What a later window reads at the least when no end hint covers the read.
constexpr std::int64_t kReadAhead = 4 * 1024;

}  // namespace

ReadOnlyStream::ReadOnlyStream()
{
    // The later windows get their memory when first needed: most photographs never need one.
    first_.bytes.reset(new std::uint8_t[FirstBlock::kLargest]);
    firstData_ = first_.bytes.get();
}

void ReadOnlyStream::attach(ByteSource& source, FirstBlock firstBlock)
{
    source_ = &source;
    firstBlock_ = firstBlock;
    size_ = source.size();
    position_ = 0;
    expectedEnd_ = 0;
    firstLoaded_ = false;
    first_.length = 0;
    for (Window& window : later_) {
        window.length = 0;
        window.lastUse = 0;
    }
}

std::size_t ReadOnlyStream::readBeyondFirstBlock(std::uint8_t* dst, std::size_t n)
{
    const std::int64_t from = position_;
    if (Window* window = laterWindowCovering(from, n)) {
        window->lastUse = ++uses_;
        std::memcpy(dst, window->bytes.get() + (from - window->start), n);
    } else {
        return readOutsideWindows(dst, n);
    }
    position_ += static_cast<std::int64_t>(n);
    return n;
}

ReadOnlyStream::Window* ReadOnlyStream::laterWindowCovering(std::int64_t from, std::size_t n)
{
    for (Window& window : later_) {
        if (window.covers(from, n))
            return &window;
    }
    return nullptr;
}

std::size_t ReadOnlyStream::readOutsideWindows(std::uint8_t* dst, std::size_t n)
{
    const std::int64_t from = position_;
    position_ += static_cast<std::int64_t>(n);
    std::memset(dst, 0, n);

    // Only the part of the request that lies inside the file carries bytes.
    const std::int64_t inFrom = std::max<std::int64_t>(from, 0);
    const std::int64_t inEnd = std::min<std::int64_t>(from + static_cast<std::int64_t>(n), size_);
    if (inFrom >= inEnd)
        return 0;
    const auto inCount = static_cast<std::size_t>(inEnd - inFrom);
    std::uint8_t* inDst = dst + (inFrom - from);

    if (!firstLoaded_) {
        firstLoaded_ = true;
        loadFirstBlock();
        if (first_.covers(inFrom, inCount)) {
            std::memcpy(inDst, firstData_ + inFrom, inCount);
            return inCount;
        }
    }

    std::int64_t end = std::max(inEnd, inFrom + kReadAhead);
    if (inFrom < expectedEnd_)
        end = std::max(end, expectedEnd_);
    end = std::min({end, inFrom + kLaterWindowMax, size_});
    if (inEnd - inFrom > kLaterWindowMax) {
        // Larger than any window: read it straight through.
        return source_->readAt(inFrom, inDst, inCount);
    }
    Window& leastRecent = *std::min_element(later_.begin(), later_.end(), [](const Window& a, const Window& b) {
        return a.lastUse < b.lastUse;
    });
    if (!leastRecent.bytes)
        leastRecent.bytes.reset(new std::uint8_t[kLaterWindowMax]);
    load(leastRecent, inFrom, end);
    leastRecent.lastUse = ++uses_;
    const std::size_t available = std::min(inCount, leastRecent.length);
    std::memcpy(inDst, leastRecent.bytes.get(), available);
    return available;
}

void ReadOnlyStream::loadFirstBlock()
{
    const std::int64_t end = firstBlock_.of(size_);
    const std::span<const std::uint8_t> held = source_->heldBytes();
    if (end > 0 && static_cast<std::int64_t>(held.size()) >= end) {
        // All of them, when the source holds more than the first block.
        first_.start = 0;
        first_.length = static_cast<std::size_t>(std::min(static_cast<std::int64_t>(held.size()), size_));
        firstData_ = held.data();
        return;
    }
    firstData_ = first_.bytes.get();
    load(first_, 0, end);
}

void ReadOnlyStream::load(Window& window, std::int64_t start, std::int64_t end)
{
    window.start = start;
    window.length = end > start ? source_->readAt(start, window.bytes.get(), static_cast<std::size_t>(end - start)) : 0;
}

}  // namespace velto
