#include "tools/terminal_progress.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <cstdio>
#include <memory>

namespace velto {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What the line showed for a run over fileCount files, each read in the given time, that
// stopped before file stopBefore (or went through when stopBefore is fileCount), after
// gathering the given number of folders.
QString Drawn(qsizetype fileCount, qsizetype stopBefore, std::chrono::milliseconds perFile = {},
              qsizetype folders = 0)
{
    std::unique_ptr<std::FILE, FileCloser> terminal(std::tmpfile());
    std::chrono::steady_clock::time_point now;
    TerminalProgress progress(terminal.get(), QLocale(QLocale::Japanese, QLocale::Japan), [&] { return now; });
    for (qsizetype count = 1; count <= folders; ++count)
        progress.foldersGathered(count);
    progress.readingStarted(fileCount);
    for (qsizetype i = 0; i <= stopBefore && i < fileCount; ++i) {
        progress.readingFile(i);
        now += perFile;
    }
    progress.end(stopBefore == fileCount);
    std::rewind(terminal.get());
    QByteArray text;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, terminal.get()))
        text.append(buffer, static_cast<qsizetype>(got));
    return QString::fromUtf8(text);
}

TEST(TerminalProgress, ShowsFilesDoneOutOfAllOnOneLine)
{
    EXPECT_EQ(Drawn(2, 2), "\r[..............................] 0 / 2\033[K"
                           "\r[###############...............] 1 / 2\033[K"
                           "\r[##############################] 2 / 2\033[K\n");
    // A run that ended at the third file of four: the bar stays at two done.
    EXPECT_TRUE(Drawn(4, 2).endsWith("] 2 / 4\033[K\n"));
}

TEST(TerminalProgress, ALongRunRedrawsOnlyWhenThePercentageChanges)
{
    const QString drawn = Drawn(10000, 10000);
    EXPECT_EQ(drawn.count(QLatin1Char('\r')), 101);
    EXPECT_TRUE(drawn.endsWith("\r[##############################] 10,000 / 10,000\033[K\n"));
}

TEST(TerminalProgress, CountsTheFoldersThenShowsTheTimeLeftOnceItCanBeTold)
{
    // A folder count every hundred folders, then the bar in its place.
    const QString gathered = Drawn(2, 2, {}, 250);
    EXPECT_TRUE(gathered.startsWith("\rフォルダを確認中… 100\rフォルダを確認中… 200\r[....")) << qPrintable(gathered);
    // 100 files of a second each: no estimate in the first two seconds, then the time left.
    const QString slow = Drawn(100, 100, std::chrono::seconds(1));
    EXPECT_TRUE(slow.contains("] 1 / 100\033[K\r[")) << qPrintable(slow);
    EXPECT_TRUE(slow.contains("] 2 / 100  残り 約 2 分\033[K")) << qPrintable(slow);
    EXPECT_TRUE(slow.contains("] 95 / 100  残り 約 5 秒\033[K")) << qPrintable(slow);
    EXPECT_TRUE(slow.endsWith("] 100 / 100\033[K\n")) << qPrintable(slow);
}

}  // namespace
}  // namespace velto
