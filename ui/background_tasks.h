#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>
#include <utility>

namespace velto {

// Starts a thread that runs the work and is left to end on its own. Throws std::system_error
// when the system cannot start one.
using ThreadStarter = std::function<void(std::function<void()> work)>;
void StartDetachedThread(std::function<void()> work);

// Work on the file system that must never keep a window waiting (a folder on a slow or hung
// mount, a folder of many thousands of entries): each piece runs on a thread of its own, and
// its result is handed to the receiver on the receiver's thread. A result that arrives after
// the receiver is gone is dropped; a thread stuck in the system outlives it harmlessly.
class BackgroundTasks {
public:
    BackgroundTasks(QObject& receiver, ThreadStarter startThread = StartDetachedThread)
        : mailbox_(std::make_shared<Mailbox>()), startThread_(std::move(startThread))
    {
        mailbox_->receiver = &receiver;
    }
    ~BackgroundTasks()
    {
        QMutexLocker lock(&mailbox_->mutex);
        mailbox_->receiver = nullptr;
    }
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    // Runs work() on a new thread and then deliver(result) on the receiver's thread. Throws
    // std::system_error when no thread can be started; deliver is then never called.
    template <typename Work, typename Deliver>
    void run(Work work, Deliver deliver)
    {
        startThread_([mailbox = mailbox_, work = std::move(work), deliver = std::move(deliver)]() mutable {
            auto result = work();
            QMutexLocker lock(&mailbox->mutex);
            if (QObject* receiver = mailbox->receiver) {
                QMetaObject::invokeMethod(
                    receiver, [deliver = std::move(deliver), result = std::move(result)]() mutable { deliver(std::move(result)); },
                    Qt::QueuedConnection);
            }
        });
    }

private:
    // Shared with the threads, which may outlive the receiver.
    struct Mailbox {
        QMutex mutex;
        QObject* receiver = nullptr;
    };
    std::shared_ptr<Mailbox> mailbox_;
    ThreadStarter startThread_;
};

}  // namespace velto
