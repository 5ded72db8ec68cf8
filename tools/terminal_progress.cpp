/*
 * Draws one terminal line, rewritten in place after a carriage return. foldersGathered fills it
 * first; readingStarted then sets the file count and start time that readingFile and draw work
 * from, so it must come before them. Drawing needs a terminal, but a stop is reported without one.
 */
#include "tools/terminal_progress.h"

#include "tools/stop_signals.h"

#include <QString>

namespace velto {

namespace {

constexpr int kBarWidth = 30;
constexpr qsizetype kFoldersPerDrawing = 100;

void Write(std::FILE* terminal, const QString& text)
{
    std::fputs(text.toUtf8().constData(), terminal);
    std::fflush(terminal);
}

}  // namespace

void TerminalProgress::foldersGathered(qsizetype count)
{
    if (!terminal_ || count % kFoldersPerDrawing != 0)
        return;
    Write(terminal_, QLatin1Char('\r') + FoldersGatheredText(count, locale_));
    lineStarted_ = true;
}

void TerminalProgress::readingStarted(qsizetype fileCount)
{
    fileCount_ = fileCount;
    remaining_ = RemainingTime(fileCount);
    readingSince_ = clock_();
}

void TerminalProgress::readingFile(qsizetype filesDone)
{
    if (terminal_ && fileCount_ > 0 && filesDone * 100 / fileCount_ != shownPercent_)
        draw(filesDone, remaining_.after(filesDone, clock_() - readingSince_));
}

bool TerminalProgress::stopRequested() const
{
    return StopSignal() != 0;
}

void TerminalProgress::end(bool runCompleted)
{
    // When nothing was drawn there is no line to end, so no stray line feed is written.
    if (!terminal_ || !lineStarted_)
        return;
    if (runCompleted)
        draw(fileCount_, std::nullopt);
    Write(terminal_, QStringLiteral("\n"));
}

// 50 files of 200 show as 25 percent and 7 of the 30 cells; a count of zero shows a full bar
// instead of dividing by it.
void TerminalProgress::draw(qsizetype done, std::optional<std::chrono::seconds> remaining)
{
    lineStarted_ = true;
    shownPercent_ = fileCount_ > 0 ? done * 100 / fileCount_ : 100;
    QString bar(kBarWidth, QLatin1Char('.'));
    const qsizetype filled = fileCount_ > 0 ? done * kBarWidth / fileCount_ : kBarWidth;
    // fill() also cuts the bar to its filled length, so resize() pads it back with dots.
    bar.fill(QLatin1Char('#'), filled);
    bar.resize(kBarWidth, QLatin1Char('.'));
    // The line is cleared behind the text: the time left may be shorter than before.
    Write(terminal_, QStringLiteral("\r[%1] %2\033[K").arg(bar, ReadingProgressText(done, fileCount_, remaining, locale_)));
}

}  // namespace velto
