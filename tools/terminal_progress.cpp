#include "tools/terminal_progress.h"

#include "platform/stop_signals.h"

#include <QString>

namespace velto {

namespace {

constexpr int kBarWidth = 30;
constexpr qsizetype kFoldersPerDrawing = 100;

}  // namespace

void TerminalProgress::foldersGathered(qsizetype count)
{
    if (!terminal_ || count % kFoldersPerDrawing != 0)
        return;
    const QByteArray text = QStringLiteral("\rフォルダを確認中… %L1").arg(count).toUtf8();
    std::fputs(text.constData(), terminal_);
    std::fflush(terminal_);
    lineStarted_ = true;
}

void TerminalProgress::readingStarted(qsizetype fileCount)
{
    fileCount_ = fileCount;
    // The bar takes the place of the folder count.
    if (terminal_ && lineStarted_)
        std::fputs("\r\033[K", terminal_);
}

void TerminalProgress::readingFile(qsizetype filesDone)
{
    if (terminal_ && fileCount_ > 0 && filesDone * 100 / fileCount_ != shownPercent_)
        draw(filesDone);
}

bool TerminalProgress::stopRequested() const
{
    return StopSignal() != 0;
}

void TerminalProgress::end(bool runCompleted)
{
    if (!terminal_ || (!lineStarted_ && shownPercent_ < 0))
        return;
    if (runCompleted)
        draw(fileCount_);
    std::fputc('\n', terminal_);
    std::fflush(terminal_);
}

void TerminalProgress::draw(qsizetype done)
{
    lineStarted_ = true;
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
