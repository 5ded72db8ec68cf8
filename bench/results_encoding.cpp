/*
 * Makes one list of record lines and times three jobs on it: the bytes in Shift_JIS, the bytes in
 * UTF-8, and the Shift_JIS bytes together with the count of what is lost. Each job leaves its size
 * or loss in a variable that the printed table reads afterwards. At least one run is needed, since
 * the median of no values is not defined.
 */
#include "bench/results_encoding.h"

#include "output/results_file.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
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
        // Only odd lines have a place and only even ones a title, so no line has both.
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

void MeasureResultsEncoding(int lineCount, int runs)
{
    const QStringList lines = RecordLines(lineCount);
    qsizetype shiftJisSize = 0;
    qsizetype utf8Size = 0;
    ShiftJisLoss loss;
    // The position of a job here is also its index in times, so the printed rows below must keep
    // the same order.
    const std::function<void()> work[] = {
        [&] { shiftJisSize = ResultsFileBytes(lines, ResultsEncoding::ShiftJis).size(); },
        [&] { utf8Size = ResultsFileBytes(lines, ResultsEncoding::Utf8).size(); },
        [&] { loss = ShiftJisFileBytes(lines).loss; },
    };
    // Interleaved, so that a noisy neighbour hurts all alike; one warm-up round first.
    std::vector<double> times[std::size(work)];
    // Round -1 runs every job without recording its time, so each median is taken over exactly the
    // given number of runs.
    for (int round = -1; round < runs; ++round) {
        for (std::size_t k = 0; k < std::size(work); ++k) {
            const auto start = Clock::now();
            work[k]();
            if (round >= 0)
                times[k].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    std::printf("%d lines, median of %d runs\n", lineCount, runs);
    std::printf("Shift_JIS bytes:                   %8.1f ms  %6.1f MB\n", Median(times[0]), static_cast<double>(shiftJisSize) / 1e6);
    std::printf("UTF-8 bytes:                       %8.1f ms  %6.1f MB\n", Median(times[1]), static_cast<double>(utf8Size) / 1e6);
    std::printf("Shift_JIS bytes and loss together: %8.1f ms  (%lld characters lost on %lld lines)\n",
                Median(times[2]), static_cast<long long>(loss.characters), static_cast<long long>(loss.lines));
}

}  // namespace velto::bench
