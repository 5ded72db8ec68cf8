#include "extract/read_ahead.h"

#include <algorithm>

namespace velto {

ReadAhead::ReadAhead(qsizetype count, ReadAheadLimits limits, const SourceMaker& makeSource)
    : count_(count), window_(std::max(limits.window, 1)), ownSource_(makeSource()),
      slots_(static_cast<std::size_t>(window_))
{
    // The run's thread reads too, so a worker is worth starting only for a second file.
    const qsizetype workerCount = std::max<qsizetype>(std::min<qsizetype>(limits.readers - 1, count - 1), 0);
    workers_.reserve(static_cast<std::size_t>(workerCount));
    for (qsizetype k = 0; k < workerCount; ++k) {
        try {
            workers_.emplace_back([this, source = makeSource()] { work(*source); });
        } catch (const std::exception&) {
            break;  // no further thread, or no memory for one: the threads there do the reading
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
    Outcome outcome;
    try {
        outcome.line = source.recordLine(index);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.ready = true;
    lock.lock();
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
