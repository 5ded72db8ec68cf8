#include "tools/terminal_progress.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <memory>

namespace velto {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What the bar wrote for a run over fileCount files that stopped before file stopBefore
// (or went through when stopBefore is fileCount).
QString Drawn(qsizetype fileCount, qsizetype stopBefore)
{
    std::unique_ptr<std::FILE, FileCloser> terminal(std::tmpfile());
    TerminalProgress progress(terminal.get());
    progress.readingStarted(fileCount);
    for (qsizetype i = 0; i <= stopBefore && i < fileCount; ++i)
        progress.readingFile(i);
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
    EXPECT_EQ(Drawn(2, 2), "\r[..............................] 0/2"
                           "\r[###############...............] 1/2"
                           "\r[##############################] 2/2\n");
    // A run that ended at the third file of four: the bar stays at two done.
    EXPECT_TRUE(Drawn(4, 2).endsWith("] 2/4\n"));
}

TEST(TerminalProgress, ALongRunRedrawsOnlyWhenThePercentageChanges)
{
    const QString drawn = Drawn(10000, 10000);
    EXPECT_EQ(drawn.count(QLatin1Char('\r')), 101);
    EXPECT_TRUE(drawn.endsWith("\r[##############################] 10000/10000\n"));
}

}  // namespace
}  // namespace velto
