#include "tools/terminal_progress.h"

#include "platform/stop_signals.h"

namespace velto {

namespace {

constexpr int kBarWidth = 30;

}  // namespace

void TerminalProgress::startingFile()
{
    const qsizetype done = started_++;
    if (terminal_ && fileCount_ > 0 && done * 100 / fileCount_ != shownPercent_)
        draw(done);
}

bool TerminalProgress::stopRequested() const
{
    return StopSignal() != 0;
}

void TerminalProgress::end(bool runCompleted)
{
    if (!terminal_)
        return;
    if (runCompleted)
        draw(fileCount_);
    std::fputc('\n', terminal_);
    std::fflush(terminal_);
}

void TerminalProgress::draw(qsizetype done)
{
    shownPercent_ = fileCount_ > 0 ? done * 100 / fileCount_ : 100;
    char bar[kBarWidth + 1];
    const qsizetype filled = fileCount_ > 0 ? done * kBarWidth / fileCount_ : kBarWidth;
    for (int i = 0; i < kBarWidth; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[kBarWidth] = '\0';
    std::fprintf(terminal_, "\r[%s] %lld/%lld", bar, static_cast<long long>(done), static_cast<long long>(fileCount_));
    std::fflush(terminal_);
}

}  // namespace velto
