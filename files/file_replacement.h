#pragma once

#include <QByteArray>

#include <cstddef>
#include <exception>
#include <functional>
#include <sys/types.h>

namespace velto {

// The system calls that replacing a file makes, behind one seam so that tests can fail any of
// them as a full disk, a size limit or a vanished folder would. Each behaves as the system
// call of its name: -1 (or a short count) with errno set on failure.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    // Creates a new file for writing only, failing when the name exists.
    virtual int create(const char* path, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);

    // The calls as the system makes them.
    static FileCalls& system();
};

// Why a replacement failed: the new file could not be made or put in the target's place
// (Create), or its bytes did not all reach the disk (Write).
class FileReplacementError : public std::exception {
public:
    enum class Stage { Create, Write };
    FileReplacementError(Stage stage, int error) : stage_(stage), error_(error) {}
    Stage stage() const { return stage_; }
    int error() const { return error_; }  // the errno value
    const char* what() const noexcept override { return "file replacement failed"; }

private:
    Stage stage_;
    int error_;
};

// Replaces the file at path with the bytes, so that the path holds either the old file or the
// whole new one, also after a crash or a power cut: the bytes go to a new hidden file in the
// same folder, every write is checked, the file is synced to the disk and closed, and only
// then renamed over path. A target that is a symbolic link keeps the link: the file it points
// to is replaced. A target that exists keeps its permission bits; one that is not writable is
// refused as the system refuses to open it for writing.
//
// When stopRequested says so once the bytes are written, the new file is removed instead and
// false is returned. Throws FileReplacementError on any failure; the target is then exactly as
// it was and the new file is gone.
bool ReplaceFile(const QByteArray& path, const QByteArray& bytes, const std::function<bool()>& stopRequested = {},
                 FileCalls& calls = FileCalls::system());

// A file-size limit (ulimit -f) ends a process with SIGXFSZ at the write that crosses it, which
// would leave ReplaceFile's new file behind and the user without a word. From the call on that
// write fails with EFBIG instead, and ReplaceFile removes the file and reports the failure.
// For a program's main(): the signal's handling is the whole process's.
void LetFileSizeLimitsFailWrites();

}  // namespace velto
