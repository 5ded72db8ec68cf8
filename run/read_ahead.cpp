#include "run/read_ahead.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace velto {

namespace {

std::atomic<int> runningWorkerCount{0};

}  // namespace

ReadAhead::ReadAhead(qsizetype count, ReadAheadLimits limits, const SourceMaker& makeSource)
    : count_(count), window_(std::max(limits.window, 1)), makeSource_(makeSource), ownSource_(makeSource()),
      slots_(static_cast<std::size_t>(window_)),
      readers_(limits.readers, count, QThread::idealThreadCount())
{
    startWorkers(readers_.current() - 1, false);
}

int ReadAhead::runningWorkers()
{
    return runningWorkerCount;
}

void ReadAhead::startWorkers(int count, bool readsWait)
{
    while (!threadsRefused_ && static_cast<int>(workers_.size()) < count) {
        // Counted before it starts and until its last step, so that a count taken on the run's
        // thread sees every worker started and none joined.
        ++runningWorkerCount;
        try {
            std::unique_ptr<RecordSource> source = makeSource_();
            // A reader started because reads wait reads as if its own had waited from the
            // start, rather than learn it over its first claims (on a network share, each
            // file's status asked alone is a round trip).
            if (readsWait)
                source->readingPolicy().noteReadsWaitElsewhere();
            workers_.emplace_back([this, source = std::move(source)] {
                work(*source);
                --runningWorkerCount;
            });
        } catch (const std::exception&) {
            // No further thread, or no memory for one: the threads there do the reading.
            --runningWorkerCount;
            threadsRefused_ = true;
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

RecordOutcome ReadAhead::takeNext()
{
    std::unique_lock lock(mutex_);
    const int wantedWorkers = readers_.current() - 1;
    if (!threadsRefused_ && static_cast<int>(workers_.size()) < wantedWorkers) {
        const bool readsWait = readers_.diskBound();
        lock.unlock();
        startWorkers(wantedWorkers, readsWait);
        lock.lock();
    }
    Outcome& next = slotOf(taken_);
    if (!next.ready && claimable()) {
        // The readers ahead are not keeping up: one that sleeps on a full window is woken, and
        // this thread reads one file itself rather than wait, but only one, so that the run
        // gets back to its caller after at most one read.
        if (idleWorkers_ > 0)
            claimable_.notify_one();
        readNext(*ownSource_, lock);
    }
    arrived_.wait(lock, [&next] { return next.ready; });
    Outcome outcome = std::move(next);
    next = Outcome{};
    ++taken_;
    lock.unlock();

    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    return std::move(outcome.record);
}

void ReadAhead::readNext(RecordSource& source, std::unique_lock<std::mutex>& lock)
{
    const qsizetype perClaim = source.filesPerClaim();
    // A claim takes no more than the readers' share of the window, so that with many
    // readers (a cold disk) every one of them has files to read.
    const qsizetype share = std::max<qsizetype>(window_ / readers_.current(), 1);
    const qsizetype first = next_;
    const qsizetype claimed =
        std::clamp<qsizetype>(std::min(count_, taken_ + window_) - first, 1, std::clamp<qsizetype>(perClaim, 1, share));
    next_ += claimed;
    lock.unlock();

    // The claim's files are timed together, open to close, and noted once, at their mean time,
    // by the source's reading policy: its files share its preparation, and one slow
    // preparation (the thread lost its processor) is one sign of a wait for the disk, not one
    // per file. This is the one clock the policy and the reader count go by.
    const auto start = std::chrono::steady_clock::now();
    std::exception_ptr preparing;
    if (claimed > 1) {
        try {
            source.prepare(first, claimed);
        } catch (...) {
            preparing = std::current_exception();
        }
    }
    auto spent = std::chrono::steady_clock::now() - start;

    for (qsizetype index = first; index < first + claimed; ++index) {
        const auto fileStart = std::chrono::steady_clock::now();
        Outcome outcome;
        outcome.failure = preparing;
        if (!preparing) {
            try {
                outcome.record = source.read(index);
            } catch (...) {
                outcome.failure = std::current_exception();
            }
        }
        outcome.ready = true;
        spent += std::chrono::steady_clock::now() - fileStart;
        lock.lock();
        slotOf(index) = std::move(outcome);
        if (index == taken_)
            arrived_.notify_one();
        const bool last = index + 1 == first + claimed;
        if (last || stopping_) {
            readers_.noteRead(source.readingPolicy().noteReads(spent / (index + 1 - first)));
            return;
        }
        lock.unlock();
    }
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
