#include "files/file_replacement.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto {

namespace {

using Stage = FileReplacementError::Stage;

// A name longer than this leaves no room for the new file's name beside it.
constexpr qsizetype kLongestKeptName = NAME_MAX - 16;

[[noreturn]] void Fail(Stage stage, int error)
{
    throw FileReplacementError(stage, error);
}

// The file a write to path lands in: a symbolic link's target, otherwise path itself.
QByteArray FinalPath(const QByteArray& path)
{
    struct stat link {};
    if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(path.constData(), nullptr)) {
            QByteArray target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// A name beside the target that no other file has: hidden, so that no listing shows it.
QByteArray NewFileName(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1).left(kLongestKeptName);
    return folder + '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
}

// The new file's descriptor and name; the name is removed again when anything fails.
class NewFile {
public:
    NewFile(const QByteArray& target, FileCalls& calls) : calls_(calls)
    {
        for (int attempt = 0; fd_ < 0; ++attempt) {
            name_ = NewFileName(target);
            fd_ = calls_.create(name_.constData(), 0666);
            if (fd_ < 0 && (errno != EEXIST || attempt == 100))
                Fail(Stage::Create, errno);
        }
    }
    ~NewFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(name_.constData());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    void keepPermissionsOf(const QByteArray& target)
    {
        struct stat status {};
        if (::stat(target.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::fchmod(fd_, status.st_mode & 07777);
    }

    void write(const QByteArray& bytes)
    {
        const char* next = bytes.constData();
        std::size_t left = static_cast<std::size_t>(bytes.size());
        while (left > 0) {
            const ssize_t written = calls_.write(fd_, next, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                Fail(Stage::Write, written < 0 ? errno : ENOSPC);
            next += written;
            left -= static_cast<std::size_t>(written);
        }
    }

    // Syncs and closes: a file system may report a failed write only here.
    void finish()
    {
        if (calls_.sync(fd_) != 0)
            Fail(Stage::Write, errno);
        const int fd = fd_;
        fd_ = -1;
        if (calls_.close(fd) != 0)
            Fail(Stage::Write, errno);
    }

    void renameTo(const QByteArray& target)
    {
        if (calls_.rename(name_.constData(), target.constData()) != 0)
            Fail(Stage::Create, errno);
        renamed_ = true;
    }

private:
    FileCalls& calls_;
    QByteArray name_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Makes the rename itself last across a power cut. The new file is in place whatever this
// gives, so a folder that cannot be synced does not fail the save.
void SyncFolderOf(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

int FileCalls::create(const char* path, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t FileCalls::write(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size);
}

int FileCalls::sync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

FileCalls& FileCalls::system()
{
    static FileCalls calls;
    return calls;
}

bool ReplaceFile(const QByteArray& path, const QByteArray& bytes, const std::function<bool()>& stopRequested,
                 FileCalls& calls)
{
    const QByteArray target = FinalPath(path);
    // An existing file that may not be written stays, as it would if it were opened for writing.
    if (::faccessat(AT_FDCWD, target.constData(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        Fail(Stage::Create, errno);

    NewFile file(target, calls);
    file.keepPermissionsOf(target);
    file.write(bytes);
    file.finish();
    if (stopRequested && stopRequested())
        return false;
    file.renameTo(target);
    SyncFolderOf(target);
    return true;
}

void LetFileSizeLimitsFailWrites()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace velto
