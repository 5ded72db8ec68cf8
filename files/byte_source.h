#pragma once

#include "files/folder_handle.h"
#include "files/reading_policy.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace velto {

// Seconds since the epoch, as the file system reports a file's last write.
struct FileTime {
    std::int64_t secondsSinceEpoch = 0;
};

// Where a photograph's bytes come from: a file opened read-only, or memory (tests, fuzzing).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::int64_t size() const = 0;
    // Copies up to n bytes from offset (0 <= offset < size) and says how many it copied.
    virtual std::size_t readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n) = 0;
    // The last-write time, when the source is a file whose time could be read.
    virtual std::optional<FileTime> lastWriteTime() const = 0;
    // The bytes from the start that the source holds in memory already, valid as long as
    // it lives: a reader may read them there rather than copy them out.
    virtual std::span<const std::uint8_t> heldBytes() const { return {}; }
};

// Whether an open that failed with that errno value failed because the file is not there.
bool IsNotFound(int openError);

// A file opened for reading only. Nothing is ever written through it.
class ReadOnlyFile final : public ByteSource {
public:
    // Opens the file by its path's bytes (a zero-terminated path).
    explicit ReadOnlyFile(const char* path, KernelReadAhead readAhead = KernelReadAhead::Refused);
    // Opens the file called name (its zero-terminated bytes) in the open folder; a folder that
    // could not be opened gives its own reason.
    ReadOnlyFile(const FolderHandle& folder, const char* name, KernelReadAhead readAhead);
    // Either way, a file that cannot be opened says why in openError(), and reads as empty.
    ~ReadOnlyFile() override;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // 0 when the file is open, else the system's reason why it could not be opened (an errno
    // value, for SystemErrorText).
    int openError() const { return openError_; }

    std::int64_t size() const override { return size_; }
    std::size_t readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n) override;
    std::optional<FileTime> lastWriteTime() const override { return lastWrite_; }

private:
    // Opens name relative to the folder descriptor (AT_FDCWD: a path), unless folderError
    // says that the folder could not be opened.
    void open(int folder, const char* name, int folderError, KernelReadAhead readAhead);

    int fd_ = -1;
    int openError_ = 0;
    std::int64_t size_ = 0;
    std::optional<FileTime> lastWrite_;
};

// Bytes held in memory; it has no time stamp.
class MemorySource final : public ByteSource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::int64_t size() const override { return static_cast<std::int64_t>(size_); }
    std::size_t readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n) override;
    std::optional<FileTime> lastWriteTime() const override { return std::nullopt; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace velto
