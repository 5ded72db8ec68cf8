#include "bench/results_encoding.h"

#include "extract/results_file.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace velto::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Lines shaped like a run's over a Japanese photo collection: every line has Japanese in its
// folder and time stamp columns, half have a place, a quarter a Japanese title, and one in
// fifty a title that code page 932 cannot hold.
QStringList RecordLines(int lineCount)
{
    QStringList lines;
    lines.reserve(lineCount);
    lines.append(QStringLiteral("\"標題（又はコメント）\",\"撮影日時\",\"撮影地緯度経度\",\"機種モデル名\",\"作者名\","
                                "\"フォルダ名\",\"ファイル名\",\"タイムスタンプ\""));
    for (int i = 1; i < lineCount; ++i) {
        QString title;
        if (i % 50 == 0)
            title = QStringLiteral("\"Porträtt på Eva 한국 %1\"").arg(i);
        else if (i % 4 == 0)
            title = QStringLiteral("\"夏の海 %1\"").arg(i);
        const QString place = i % 2 ? QStringLiteral("\"北緯35度39分12.3秒東経139度44分3.5秒\"") : QString();
        lines.append(QStringLiteral("%1,\"2024:05:03 12:34:%2\",%3,\"Canon EOS R6\",,\"写真%4\",\"IMG_%5.JPG\",\"2024/05/03 12:34:56\"")
                         .arg(title)
                         .arg(i % 60, 2, 10, QLatin1Char('0'))
                         .arg(place)
                         .arg(i / 1000)
                         .arg(i, 5, 10, QLatin1Char('0')));
    }
    return lines;
}

template <typename Work>
double MedianMilliseconds(int runs, Work work)
{
    std::vector<double> times;
    for (int round = -1; round < runs; ++round) {  // one warm-up round first
        const auto start = Clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (round >= 0)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

}  // namespace

void MeasureResultsEncoding(int lineCount, int runs)
{
    const QStringList lines = RecordLines(lineCount);
    qsizetype shiftJisSize = 0;
    qsizetype utf8Size = 0;
    ShiftJisLoss loss;
    const double shiftJis = MedianMilliseconds(runs, [&] { shiftJisSize = ResultsFileBytes(lines, ResultsEncoding::ShiftJis).size(); });
    const double utf8 = MedianMilliseconds(runs, [&] { utf8Size = ResultsFileBytes(lines, ResultsEncoding::Utf8).size(); });
    const double count = MedianMilliseconds(runs, [&] { loss = CountShiftJisLoss(lines); });
    std::printf("%d lines, median of %d runs\n", lineCount, runs);
    std::printf("Shift_JIS bytes:    %8.1f ms  %6.1f MB\n", shiftJis, shiftJisSize / 1e6);
    std::printf("UTF-8 bytes:        %8.1f ms  %6.1f MB\n", utf8, utf8Size / 1e6);
    std::printf("Shift_JIS loss:     %8.1f ms  (%lld characters on %lld lines)\n", count,
                static_cast<long long>(loss.characters), static_cast<long long>(loss.lines));
}

}  // namespace velto::bench
