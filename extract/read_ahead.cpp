#include "extract/read_ahead.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace velto {

namespace {

// Longer than a read from the page cache takes (about 15 µs here, open to close): a read
// that took this long most likely waited for the disk.
constexpr auto kDiskWait = std::chrono::microseconds(50);

// The share of recent reads that waited, as a number that every read moves an eighth of the
// way towards kAllWaited (it waited) or towards 0 (it did not). A few slow reads from memory
// (a first touch of a buffer, a thread that lost its processor) stay well below half; six
// waits in a row pass it.
constexpr int kAllWaited = 256;

std::atomic<int> runningWorkerCount{0};

}  // namespace

ReadAhead::ReadAhead(qsizetype count, ReadAheadLimits limits, const SourceMaker& makeSource)
    : count_(count), window_(std::max(limits.window, 1)), makeSource_(makeSource), ownSource_(makeSource()),
      slots_(static_cast<std::size_t>(window_))
{
    // The run's thread reads too, so a worker is worth starting only for a second file.
    workerLimit_ = std::max<qsizetype>(std::min<qsizetype>(limits.readers - 1, count - 1), 0);
    workers_.reserve(static_cast<std::size_t>(workerLimit_));
    startWorkers(std::min<qsizetype>(workerLimit_, QThread::idealThreadCount() - 1));
}

int ReadAhead::runningWorkers()
{
    return runningWorkerCount;
}

void ReadAhead::startWorkers(qsizetype count)
{
    while (static_cast<qsizetype>(workers_.size()) < count) {
        // Counted before it starts and until its last step, so that a count taken on the run's
        // thread sees every worker started and none joined.
        ++runningWorkerCount;
        try {
            workers_.emplace_back([this, source = makeSource_()] {
                work(*source);
                --runningWorkerCount;
            });
        } catch (const std::exception&) {
            // No further thread, or no memory for one: the threads there do the reading.
            --runningWorkerCount;
            workerLimit_ = static_cast<qsizetype>(workers_.size());
            return;
        }
    }
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    claimable_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

QString ReadAhead::takeNext()
{
    std::unique_lock lock(mutex_);
    if (recentWaits_ > kAllWaited / 2 && static_cast<qsizetype>(workers_.size()) < workerLimit_) {
        lock.unlock();
        startWorkers(workerLimit_);
        lock.lock();
    }
    Outcome& next = slotOf(taken_);
    while (!next.ready) {
        if (claimable()) {
            // The readers ahead are not keeping up: one that sleeps on a full window is woken,
            // and this thread reads the next file itself rather than wait.
            if (idleWorkers_ > 0)
                claimable_.notify_one();
            readNext(*ownSource_, lock);
        } else {
            arrived_.wait(lock);
        }
    }
    Outcome outcome = std::move(next);
    next = Outcome{};
    ++taken_;
    lock.unlock();

    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    return std::move(outcome.line);
}

void ReadAhead::readNext(RecordSource& source, std::unique_lock<std::mutex>& lock)
{
    const qsizetype index = next_++;
    lock.unlock();
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    try {
        outcome.line = source.recordLine(index);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.ready = true;
    const bool waited = std::chrono::steady_clock::now() - start > kDiskWait;
    lock.lock();
    recentWaits_ += ((waited ? kAllWaited : 0) - recentWaits_) / 8;
    slotOf(index) = std::move(outcome);
    if (index == taken_)
        arrived_.notify_one();
}

void ReadAhead::work(RecordSource& source)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idleWorkers_;
        claimable_.wait(lock, [this] { return stopping_ || next_ >= count_ || claimable(); });
        --idleWorkers_;
        if (stopping_ || next_ >= count_)
            return;
        readNext(source, lock);
    }
}

}  // namespace velto
