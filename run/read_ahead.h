#pragma once

#include "files/batched_first_reads.h"
#include "run/reader_count.h"
#include "run/record_source.h"

#include <QString>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velto {

// How far a run reads ahead of the file it is at. The defaults are the automatic choice;
// docs/performance.md has the measurements behind them.
struct ReadAheadLimits {
    // The most threads that read files at once, the run's own thread counted; 1 reads every
    // file on the run's thread, one after another. A cold disk answers many reads at once
    // sooner than one after another; ReaderCount picks how many a run uses.
    int readers = 16;
    // Files from the one the run is at onwards that may be read or held, read, until the run
    // takes them. It bounds the memory held ahead, whatever the number of files. A smaller
    // window leaves readers idle on a cold disk; a larger one holds more and is no faster.
    int window = 128;
    // Whether the readers may batch their opens and reads through io_uring, where the kernel
    // allows it.
    IoUringUse ioUring = IoUringUse::Allowed;
};

// Reads files 0 to count - 1 ahead of the run and hands their outcomes to the run strictly in
// order. Worker threads claim files in order, never more than the window ahead
// of the file the run takes next; a claim is one file, or as many in a row as the record
// source asks for (filesPerClaim) but no more than the window shared by the readers, which
// it prepares together and then reads one by one, each outcome handed over as soon as it
// is read. When the file the run takes next is not
// there yet, the run's own thread reads one claim itself rather than wait idle (from that
// file when no worker has claimed it, else from the next unclaimed one), then waits for its
// file. So the run's next step and a stop wait for at most one claim on the run's thread
// beside the file it takes. An error raised while a file is read is raised again when the run
// takes that file, on the run's thread.
//
// Each claim is timed, and its time per file noted by the reading policy of the source that
// read it (ReadingPolicy), which judges whether those reads waited for the disk; ReaderCount
// takes that judgement of every claim to decide how many threads read; workers are started as it asks and are never
// stopped before the end. A worker that finds the window full sleeps until the run has to
// read a file itself, the sign that the readers ahead no longer keep up, so surplus readers
// sleep instead of switching threads for every file.
//
// Destroying it, after the last file or at any earlier file (an error, a plain return), stops
// the workers and joins them: a file a worker is reading is finished and closed first, the
// rest of its claim is dropped unread, and outcomes not taken are dropped. No thread
// outlives it.
class ReadAhead {
public:
    using SourceMaker = std::function<std::unique_ptr<RecordSource>()>;

    // Makes one record source for the calling thread and one for each worker thread. A run of
    // at most one file or with one reader starts no thread, nor does one on one processor
    // until its reads wait for the disk.
    ReadAhead(qsizetype count, ReadAheadLimits limits, const SourceMaker& makeSource);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The outcome of the next file in order, or what reading it raised. Called once per file.
    RecordOutcome takeNext();

    // The worker threads of every read-ahead in this process that have started and not yet
    // finished. Tests count these: the process's own thread list also holds threads that the
    // system and its libraries start and end as they please.
    static int runningWorkers();

private:
    struct Outcome {
        RecordOutcome record;
        std::exception_ptr failure;
        bool ready = false;
    };

    Outcome& slotOf(qsizetype index) { return slots_[static_cast<std::size_t>(index % window_)]; }
    bool claimable() const { return next_ < count_ && next_ < taken_ + window_; }
    // Starts workers until there are count; readsWait: the run's reads wait for the disk, so
    // that each new worker's source starts out judging so.
    void startWorkers(int count, bool readsWait);
    void readNext(RecordSource& source, std::unique_lock<std::mutex>& lock);
    void work(RecordSource& source);

    const qsizetype count_;
    const qsizetype window_;
    const SourceMaker makeSource_;
    std::unique_ptr<RecordSource> ownSource_;  // the run's thread reads through this one
    // Only the run's thread starts, counts and joins the workers.
    std::vector<std::thread> workers_;
    bool threadsRefused_ = false;  // the system started no further thread

    std::mutex mutex_;
    std::condition_variable claimable_;  // workers wait for a file to claim
    std::condition_variable arrived_;    // the run waits for the outcome it takes next
    std::vector<Outcome> slots_;         // outcome of file i at i % window
    ReaderCount readers_;                // how many threads are to read
    qsizetype next_ = 0;                 // the next file to be claimed
    qsizetype taken_ = 0;                // the next file to be taken
    bool stopping_ = false;
    int idleWorkers_ = 0;                // workers asleep on a full window
};

}  // namespace velto
