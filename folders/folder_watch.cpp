/*
 * Turns inotify events into folderChanged signals, at most one for each folder in a round of
 * reading. watch() and unwatch() keep two maps, from watch number to path and back; readEvents(),
 * called when the descriptor has data, finds the paths in them. If inotify cannot start, fd_ stays
 * negative and watch() returns false.
 */
#include "folders/folder_watch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace velto {

namespace {

constexpr std::uint32_t kEntryChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

// Non-blocking because readEvents() reads until nothing is left; otherwise its last read would
// hang the thread.
FolderWatch::FolderWatch(QObject* parent) : QObject(parent), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd_ < 0)
        return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::readEvents);
}

FolderWatch::~FolderWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FolderWatch::watch(const QByteArray& folderPath)
{
    if (fd_ < 0)
        return false;
    if (watchOfFolder_.contains(folderPath))
        return true;
    const int wd = ::inotify_add_watch(fd_, folderPath.constData(), kEntryChanges);
    if (wd < 0)
        return false;
    // A second path to the same folder (through a link) shares the system's watch; the
    // later path is the one reported.
    watchOfFolder_.remove(folderOfWatch_.value(wd));
    folderOfWatch_.insert(wd, folderPath);
    watchOfFolder_.insert(folderPath, wd);
    return true;
}

void FolderWatch::unwatch(const QByteArray& folderPath)
{
    const auto found = watchOfFolder_.constFind(folderPath);
    if (found == watchOfFolder_.constEnd())
        return;
    ::inotify_rm_watch(fd_, *found);
    // The system still sends IN_IGNORED for this number; with the entry gone, readEvents() takes
    // an empty path and removes nothing.
    folderOfWatch_.remove(*found);
    watchOfFolder_.erase(found);
}

void FolderWatch::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    QList<QByteArray> changed;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // len counts the padded name behind the header: a header of 16 bytes and a len of 16
            // put the next event 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // The system dropped events it could not queue: any folder may have changed.
                changed = watchOfFolder_.keys();
                continue;
            }
            if (event->mask & IN_IGNORED) {
                // The system dropped the watch: the folder is gone.
                watchOfFolder_.remove(folderOfWatch_.take(event->wd));
                continue;
            }
            // Empty when the folder was unwatched while its event was still queued.
            const QByteArray folder = folderOfWatch_.value(event->wd);
            if (!folder.isEmpty() && !changed.contains(folder))
                changed.append(folder);
        }
    }
    // Signals wait until reading is over, so a slot may call watch() or unwatch() without
    // disturbing the lookups above.
    for (const QByteArray& folder : changed)
        emit folderChanged(folder);
}

}  // namespace velto
