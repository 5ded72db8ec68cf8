// Engine throughput on a generated corpus, next to the floor: a plain open + read(64 KiB) +
// close loop over the same files.
//
//   velto_bench [--files N] [--corpus DIR] [--runs R] [--cold] [--readers 1,2,4] [--window W]
//       measure (makes the corpus if missing); the engine once per reader count in every
//       round, with the run's automatic read-ahead when no count or window is given
//   velto_bench --make-corpus DIR [--files N]                     only make the corpus
//   velto_bench --floor DIR                                       only time the floor once
//   velto_bench --run DIR [--readers N] [--window W]              only run the engine once
//   velto_bench --encode-lines N [--runs R]    only time the results file's bytes of N lines

#include "bench/corpus.h"
#include "bench/floor_read.h"
#include "bench/results_encoding.h"
#include "extract/run_extraction.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class SilentHost : public velto::RunHost {
public:
    void setProgressPosition(int) override {}
    void startingFile() override {}
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::string> NativePaths(const velto::TargetLists& targets)
{
    std::vector<std::string> paths;
    for (qsizetype i = 0; i < targets.FileNameList.size(); ++i) {
        const QString& folder = targets.FolderList[targets.FileFolderIndex[i].toInt()];
        paths.push_back((folder + QLatin1Char('/') + targets.FileNameList[i]).toStdString());
    }
    return paths;
}

double FloorFilesPerSecond(const std::vector<std::string>& paths)
{
    const auto start = Clock::now();
    const long long bytes = velto::bench::FloorRead(paths);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (bytes <= 0)
        std::fprintf(stderr, "the floor read nothing\n");
    return static_cast<double>(paths.size()) / seconds;
}

double EngineFilesPerSecond(const velto::TargetLists& targets, velto::ReadAheadLimits limits, int& records)
{
    const velto::ColumnOptions options;  // all eight columns
    const velto::LocaleFormats locale = velto::LocaleFormats::forUser();
    SilentHost host;
    QStringList resultLines;
    velto::RunContext context{targets, options, locale, host, resultLines, limits};
    const auto start = Clock::now();
    records = velto::RunExtraction(context);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(targets.FileNameList.size()) / seconds;
}

long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int files = 10000;
    int runs = 7;
    bool cold = false;
    QString corpus = QStringLiteral("bench-corpus");
    QString makeOnly;
    QString floorOnly;
    QString runOnly;
    int encodeLines = 0;
    std::vector<int> readerCounts;
    const velto::ReadAheadLimits automatic;
    int window = automatic.window;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (arg == QLatin1String("--files")) { files = next.toInt(); ++i; }
        else if (arg == QLatin1String("--runs")) { runs = next.toInt(); ++i; }
        else if (arg == QLatin1String("--corpus")) { corpus = next; ++i; }
        else if (arg == QLatin1String("--make-corpus")) { makeOnly = next; ++i; }
        else if (arg == QLatin1String("--floor")) { floorOnly = next; ++i; }
        else if (arg == QLatin1String("--run")) { runOnly = next; ++i; }
        else if (arg == QLatin1String("--encode-lines")) { encodeLines = next.toInt(); ++i; }
        else if (arg == QLatin1String("--cold")) { cold = true; }
        else if (arg == QLatin1String("--window")) { window = next.toInt(); ++i; }
        else if (arg == QLatin1String("--readers")) {
            for (const QString& count : next.split(QLatin1Char(',')))
                readerCounts.push_back(count.toInt());
            ++i;
        }
        else { std::fprintf(stderr, "unknown argument %s\n", qPrintable(arg)); return 2; }
    }

    if (encodeLines > 0) {
        velto::bench::MeasureResultsEncoding(encodeLines, runs);
        return 0;
    }
    if (!makeOnly.isEmpty()) {
        velto::bench::MakeCorpus(makeOnly, files);
        return 0;
    }
    if (!floorOnly.isEmpty()) {
        const std::vector<std::string> paths = NativePaths(velto::bench::ListCorpus(floorOnly));
        std::printf("floor: %.0f files/s over %zu files\n", FloorFilesPerSecond(paths), paths.size());
        return 0;
    }

    if (readerCounts.empty())
        readerCounts.push_back(automatic.readers);
    if (!runOnly.isEmpty()) {
        int records = 0;
        const double rate = EngineFilesPerSecond(velto::bench::ListCorpus(runOnly), {readerCounts.front(), window}, records);
        std::printf("engine: %.0f files/s, %d records, %d readers, window %d, peak memory %ld KiB\n", rate, records,
                    readerCounts.front(), window, PeakMemoryKiB());
        return 0;
    }

    if (!QDir(corpus).exists()) {
        std::fprintf(stderr, "making a corpus of %d files in %s\n", files, qPrintable(corpus));
        velto::bench::MakeCorpus(corpus, files);
    }
    const velto::TargetLists targets = velto::bench::ListCorpus(corpus);
    const std::vector<std::string> paths = NativePaths(targets);
    const long memoryBefore = PeakMemoryKiB();

    // Interleaved, so that a noisy neighbour hurts all alike; one warm-up round first.
    std::vector<double> floor;
    std::vector<std::vector<double>> engine(readerCounts.size());
    int records = 0;
    for (int round = -1; round < runs; ++round) {
        if (cold)
            velto::bench::EvictFromPageCache(paths);
        const double floorRate = FloorFilesPerSecond(paths);
        if (round >= 0 || cold)
            floor.push_back(floorRate);
        for (std::size_t k = 0; k < readerCounts.size(); ++k) {
            if (cold)
                velto::bench::EvictFromPageCache(paths);
            const double engineRate = EngineFilesPerSecond(targets, {readerCounts[k], window}, records);
            if (round >= 0 || cold)
                engine[k].push_back(engineRate);
        }
    }

    const double floorMedian = Median(floor);
    std::printf("files: %zu (%d records), %s cache, median of %zu runs, window %d\n", paths.size(), records,
                cold ? "cold" : "warm", floor.size(), window);
    std::printf("floor  (open + read 64 KiB + close): %9.0f files/s\n", floorMedian);
    std::printf("engine (all eight columns)    readers  files/s  time per file / floor's\n");
    for (std::size_t k = 0; k < readerCounts.size(); ++k) {
        const double engineMedian = Median(engine[k]);
        std::printf("%37d %8.0f %9.2f\n", readerCounts[k], engineMedian, floorMedian / engineMedian);
    }
    std::printf("peak memory: %ld KiB (%ld KiB before the runs)\n", PeakMemoryKiB(), memoryBefore);
    return 0;
}
