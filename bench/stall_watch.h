#pragma once

// How long the window thread goes without answering: the longest time between two turns of
// its event loop while a benchmark acts on a window.

#include <QElapsedTimer>
#include <QTimer>

#include <time.h>

#include <algorithm>

namespace velto::bench {

// The processor time the calling thread has used.
inline qint64 ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Watches the window thread: the longest time between two turns of its event loop, on the
// clock, and in the thread's own processor time (the work it did in that time: on a shared,
// loaded machine the clock also counts the time the thread waited for a core).
class StallWatch {
public:
    StallWatch()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            const qint64 cpu = ThreadCpuNanoseconds();
            longest_ = std::max(longest_, now - last_);
            busiest_ = std::max(busiest_, cpu - lastCpu_);
            last_ = now;
            lastCpu_ = cpu;
        });
    }
    void start()
    {
        clock_.start();
        last_ = 0;
        lastCpu_ = ThreadCpuNanoseconds();
        longest_ = 0;
        busiest_ = 0;
        timer_.start();
    }
    double stopMs()
    {
        timer_.stop();
        return static_cast<double>(longest_) / 1e6;
    }
    double busiestMs() const { return static_cast<double>(busiest_) / 1e6; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 lastCpu_ = 0;
    qint64 longest_ = 0;
    qint64 busiest_ = 0;
};

}  // namespace velto::bench
