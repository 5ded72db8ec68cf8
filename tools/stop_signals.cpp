/*
 * Keeps the last stop signal in an atomic, which a handler may set at any moment, for the run to
 * poll.
 */
#include "tools/stop_signals.h"

#include <atomic>
#include <csignal>

namespace velto {

namespace {

std::atomic<int> stopSignal{0};

extern "C" void RememberStopSignal(int signal)
{
    stopSignal.store(signal);
}

}  // namespace

void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = RememberStopSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts are restarted where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal()
{
    return stopSignal.load();
}

}  // namespace velto
