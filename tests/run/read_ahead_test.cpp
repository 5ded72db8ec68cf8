#include "run/read_ahead.h"

#include "text/user_error.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace velto {
namespace {

using namespace std::chrono_literals;

// What the record sources of one read-ahead saw, shared between them.
struct Reads {
    explicit Reads(qsizetype count) : timesRead(static_cast<std::size_t>(count)) {}

    std::vector<std::atomic<int>> timesRead;  // per file
    std::atomic<qsizetype> taken{0};          // outcomes the test has taken so far
    std::atomic<qsizetype> furthestAhead{0};  // how far a read ran ahead of those taken
    std::atomic<int> liveSources{0};
    std::atomic<bool> sourceUsedOnTwoThreads{false};
    qsizetype failingFile = -1;
    qsizetype perClaim = 1;                   // what each source asks for
    std::atomic<qsizetype> largestClaim{0};   // the most files prepared at once
    std::atomic<int> readsOutOfClaimOrder{0};
    std::atomic<int> readsWhileThePolicyWaits{0};  // files read while the source's policy said so
    std::chrono::microseconds readTime{0};
    std::chrono::microseconds workerReadTime{0};  // for reads on workers, when longer than readTime
    // The run's own thread: what it reads during the current take, and during the longest.
    const std::thread::id runThread = std::this_thread::get_id();
    int runThreadReadsThisTake = 0;
    int mostRunThreadReadsInATake = 0;
    int runThreadReadsAhead = 0;  // of files beyond the one being taken

    int filesNotReadExactlyOnce() const
    {
        return static_cast<int>(std::count_if(timesRead.begin(), timesRead.end(), [](const auto& n) { return n != 1; }));
    }
    qsizetype lastFileRead() const
    {
        for (auto i = static_cast<qsizetype>(timesRead.size()); i > 0; --i) {
            if (timesRead[static_cast<std::size_t>(i - 1)] > 0)
                return i - 1;
        }
        return -1;
    }
};

// Gives "line <i>" for file i, and notes what the reading looked like.
class FakeSource final : public RecordSource {
public:
    explicit FakeSource(Reads& reads) : reads_(reads) { ++reads_.liveSources; }
    ~FakeSource() override { --reads_.liveSources; }

    qsizetype filesPerClaim() override { return reads_.perClaim; }
    void prepare(qsizetype first, qsizetype count) override
    {
        claimNext_ = first;
        claimEnd_ = first + count;
        qsizetype largest = reads_.largestClaim;
        while (count > largest && !reads_.largestClaim.compare_exchange_weak(largest, count)) {
        }
    }

    RecordOutcome read(qsizetype index) override
    {
        // A prepared claim's files come one by one, in order.
        if (index >= claimNext_ && index < claimEnd_ && index != claimNext_++)
            ++reads_.readsOutOfClaimOrder;
        if (thread_ == std::thread::id())
            thread_ = std::this_thread::get_id();
        else if (thread_ != std::this_thread::get_id())
            reads_.sourceUsedOnTwoThreads = true;
        ++reads_.timesRead[static_cast<std::size_t>(index)];
        if (readingPolicy().readsWait())
            ++reads_.readsWhileThePolicyWaits;
        const qsizetype ahead = index - reads_.taken;
        qsizetype furthest = reads_.furthestAhead;
        while (ahead > furthest && !reads_.furthestAhead.compare_exchange_weak(furthest, ahead)) {
        }
        const bool onRunThread = std::this_thread::get_id() == reads_.runThread;
        if (onRunThread) {
            ++reads_.runThreadReadsThisTake;
            if (ahead > 0)
                ++reads_.runThreadReadsAhead;
        }
        std::this_thread::sleep_for(onRunThread ? reads_.readTime : std::max(reads_.readTime, reads_.workerReadTime));
        if (index == reads_.failingFile)
            throw UserError(QStringLiteral("file %1 fails").arg(index));
        return {QStringLiteral("line %1").arg(index)};
    }

private:
    Reads& reads_;
    std::thread::id thread_;
    qsizetype claimNext_ = 0;
    qsizetype claimEnd_ = 0;
};

ReadAhead::SourceMaker SourcesFor(Reads& reads)
{
    return [&reads] { return std::make_unique<FakeSource>(reads); };
}

QString TakeNext(ReadAhead& files, Reads& reads)
{
    reads.runThreadReadsThisTake = 0;
    QString line = files.takeNext().line;
    reads.mostRunThreadReadsInATake = std::max(reads.mostRunThreadReadsInATake, reads.runThreadReadsThisTake);
    ++reads.taken;
    return line;
}

TEST(ReadAhead, HandsEveryLineOverInOrderAndReadsEachFileOnce)
{
    // Reads that wait (100 µs) start every reader; fast ones leave one per processor.
    const struct {
        qsizetype count;
        ReadAheadLimits limits;
        std::chrono::microseconds readTime;
    } cases[] = {
        {0, {4, 8}, 0us},        {1, {4, 8}, 0us},       {2, {4, 8}, 0us},        {5, {16, 64}, 100us},
        {3000, {1, 1}, 0us},     {3000, {2, 1}, 0us},    {3000, {2, 2}, 0us},     {3000, {4, 8}, 0us},
        {3000, {16, 4}, 0us},    {3000, {16, 64}, 0us},  {3000, {}, 0us},         {1000, {16, 4}, 100us},
        {1000, {16, 64}, 100us},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.count) + " files, " + std::to_string(c.limits.readers) +
                                 " readers, window " + std::to_string(c.limits.window) + ", reads of " +
                                 std::to_string(c.readTime.count()) + " µs";
        Reads reads(c.count);
        reads.readTime = c.readTime;
        {
            ReadAhead files(c.count, c.limits, SourcesFor(reads));
            for (qsizetype i = 0; i < c.count; ++i)
                ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i)) << what;
        }
        EXPECT_EQ(reads.filesNotReadExactlyOnce(), 0) << what;
        EXPECT_LE(reads.furthestAhead, c.limits.window) << what;
        EXPECT_FALSE(reads.sourceUsedOnTwoThreads) << what;
        EXPECT_EQ(reads.liveSources, 0) << what;
    }
}

TEST(ReadAhead, ASourceThatReadsManyFilesAtOnceGetsClaimsOfItsShareOfTheWindow)
{
    // One reader (the run's own thread), one per processor, and every reader when reads wait.
    const struct {
        qsizetype count;
        ReadAheadLimits limits;
        std::chrono::microseconds readTime;
    } cases[] = {{3000, {1, 8}, 0us}, {3000, {2, 128}, 0us}, {1000, {16, 64}, 100us}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.limits.readers) + " readers, window " + std::to_string(c.limits.window);
        Reads reads(c.count);
        reads.readTime = c.readTime;
        reads.perClaim = 32;
        {
            ReadAhead files(c.count, c.limits, SourcesFor(reads));
            for (qsizetype i = 0; i < c.count; ++i)
                ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i)) << what;
        }
        EXPECT_EQ(reads.filesNotReadExactlyOnce(), 0) << what;
        EXPECT_EQ(reads.readsOutOfClaimOrder, 0) << what;
        EXPECT_GT(reads.largestClaim, 1) << what;
        // Never more than the source asks for, nor than the window shared by the readers
        // that a run starts with.
        const int readersAtStart = std::clamp(QThread::idealThreadCount(), 1, c.limits.readers);
        EXPECT_LE(reads.largestClaim, std::min<qsizetype>(32, c.limits.window / readersAtStart)) << what;
        EXPECT_LE(reads.furthestAhead, c.limits.window) << what;
    }
}

TEST(ReadAhead, ReadsAheadOfASlowRunButNeverPastTheWindow)
{
    Reads reads(200);
    reads.readTime = 100us;  // reads that wait, so that workers read even on one processor
    ReadAhead files(200, {4, 8}, SourcesFor(reads));
    for (qsizetype i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(200us);
        ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i));
    }
    EXPECT_GT(reads.furthestAhead, 1);
    EXPECT_LE(reads.furthestAhead, 8);
}

TEST(ReadAhead, WhileAWorkerHoldsTheNextFileTheRunReadsAtMostOneFileItself)
{
    // The worker's reads take far longer than the run's own, so the run keeps finding the
    // file it takes next in the worker's hands; reading the window dry meanwhile would keep
    // it from its caller for many reads. The run's reads wait too, so that the worker is
    // started even on one processor.
    Reads reads(60);
    reads.readTime = 200us;
    reads.workerReadTime = 5ms;
    {
        ReadAhead files(60, {2, 64}, SourcesFor(reads));
        for (qsizetype i = 0; i < 60; ++i)
            ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i));
    }
    EXPECT_EQ(reads.mostRunThreadReadsInATake, 1);
    EXPECT_GT(reads.runThreadReadsAhead, 0);  // it did read ahead while the worker held its file
    EXPECT_EQ(reads.filesNotReadExactlyOnce(), 0);
}

TEST(ReadAhead, ReadsThatWaitForTheDiskStartEveryReader)
{
    Reads reads(1000);
    reads.readTime = 2ms;
    ReadAhead files(1000, {8, 64}, SourcesFor(reads));
    EXPECT_LE(ReadAhead::runningWorkers(), std::max(QThread::idealThreadCount() - 1, 0));
    for (qsizetype i = 0; i < 20; ++i)
        ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i));
    EXPECT_EQ(ReadAhead::runningWorkers(), 7);
    // The time of a source's reads reaches its reading policy, whose judgement its next
    // reads go by once most of its recent reads waited.
    for (qsizetype i = 20; i < 200; ++i)
        ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i));
    EXPECT_GT(reads.readsWhileThePolicyWaits, 0);
}

TEST(ReadAhead, OneReaderOrOneFileStartsNoThread)
{
    Reads reads(50);
    ReadAhead files(50, {1, 8}, SourcesFor(reads));
    for (qsizetype i = 0; i < 50; ++i) {
        ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i));
        EXPECT_EQ(ReadAhead::runningWorkers(), 0);
    }
    EXPECT_EQ(reads.furthestAhead, 0);  // each file read only when taken

    Reads single(1);
    ReadAhead one(1, {16, 64}, SourcesFor(single));
    EXPECT_EQ(ReadAhead::runningWorkers(), 0);
    EXPECT_EQ(one.takeNext().line, QStringLiteral("line 0"));
}

TEST(ReadAhead, AFileThatFailsRaisesItsErrorWhenTheRunTakesIt)
{
    Reads reads(5000);
    reads.failingFile = 2000;
    {
        ReadAhead files(5000, {8, 16}, SourcesFor(reads));
        for (qsizetype i = 0; i < 2000; ++i)
            ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i));
        try {
            files.takeNext();
            ADD_FAILURE() << "the failing file gave a line";
        } catch (const UserError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("file 2000 fails"));
        }
    }
    EXPECT_LE(reads.lastFileRead(), 2000 + 16);
    EXPECT_EQ(reads.liveSources, 0);
    EXPECT_EQ(ReadAhead::runningWorkers(), 0);
}

TEST(ReadAhead, EndingEarlyStopsAndJoinsEveryWorker)
{
    Reads reads(100000);
    reads.readTime = 1ms;
    {
        ReadAhead files(100000, {8, 32}, SourcesFor(reads));
        for (qsizetype i = 0; i < 10; ++i)
            ASSERT_EQ(TakeNext(files, reads), QStringLiteral("line %1").arg(i));
        EXPECT_EQ(ReadAhead::runningWorkers(), 7);
    }
    EXPECT_LE(reads.lastFileRead(), 10 + 32);
    EXPECT_EQ(reads.liveSources, 0);
    EXPECT_EQ(ReadAhead::runningWorkers(), 0);
}

}  // namespace
}  // namespace velto
