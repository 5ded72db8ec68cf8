// Engine throughput on a corpus of photographs, next to the floor: a plain loop over the same
// files that opens each relative to its folder's descriptor, reads 64 KiB and closes it; and,
// for reference, the same loop opening each file by its whole path (the floor before).
//
//   velto_bench [--files N] [--corpus DIR] [--runs R] [--cold] [--readers 1,2,4] [--window W]
//       measure (makes the corpus if missing); the engine once per reader count in every
//       round, with the run's automatic read-ahead when no count or window is given
//   velto_bench --make-corpus DIR [--files N] [--kind K]          only make the corpus, of kind
//       K (bench/corpus.h: generated, the default, real, camera, camera-all, or one format:
//       jpeg heic avif webp tiff raw cr3 raf png jxl); with --linked, every file a hard link
//       to one of the kind's photographs (a large tree on little disk), N rounded up to
//       whole folders of 100
//   velto_bench --compare DIR,DIR,... [--runs R] [--cold]          several corpora (one per
//       format, say), each in turn in every round: both floors and the engine (automatic
//       read-ahead) per corpus, and the engine's time per file next to the first corpus's
//   velto_bench --floor DIR                                       only time both floors once
//   velto_bench --run DIR [--readers N] [--window W]              only run the engine once
//   velto_bench --encode-lines N [--runs R]    only time the results file's bytes of N lines

#include "bench/corpus.h"
#include "bench/floor_read.h"
#include "bench/results_encoding.h"
#include "run/run_extraction.h"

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
    void foldersGathered(qsizetype) override {}
    void readingStarted(qsizetype) override {}
    void readingFile(qsizetype) override {}
    bool stopRequested() const override { return false; }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The target files as the floors read them: folder by folder, and each by its whole path.
struct FloorFiles {
    std::vector<velto::bench::FolderFiles> folders;
    std::vector<std::string> paths;
};

FloorFiles FloorFilesOf(const velto::TargetLists& targets)
{
    FloorFiles files;
    for (const velto::TargetFolder& folder : targets.FolderList)
        files.folders.push_back({folder.path.bytes.toStdString(), {}});
    for (const velto::TargetFile& file : targets.FileList) {
        velto::bench::FolderFiles& folder = files.folders[static_cast<std::size_t>(file.folder)];
        folder.names.push_back(file.name.bytes.toStdString());
        files.paths.push_back(folder.folder + '/' + folder.names.back());
    }
    return files;
}

enum class Floor { InFolders, FullPath };

double FloorFilesPerSecond(const FloorFiles& files, Floor floor)
{
    const auto start = Clock::now();
    const long long bytes = floor == Floor::InFolders ? velto::bench::FloorRead(files.folders)
                                                      : velto::bench::FullPathFloorRead(files.paths);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (bytes <= 0)
        std::fprintf(stderr, "the floor read nothing\n");
    return static_cast<double>(files.paths.size()) / seconds;
}

double EngineFilesPerSecond(const velto::TargetLists& targets, velto::ReadAheadLimits limits, int& records)
{
    const velto::ColumnOptions options;  // all eight columns
    const velto::LocaleFormats locale = velto::LocaleFormats::forUser();
    SilentHost host;
    QStringList resultLines;
    velto::RunContext context{targets, options, locale, host, resultLines, limits};
    const auto start = Clock::now();
    records = velto::RunExtraction(context).records;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(targets.fileCount()) / seconds;
}

// One corpus of a comparison and its rounds.
struct Measured {
    QString root;
    velto::TargetLists targets;
    FloorFiles files;
    std::vector<double> floor;
    std::vector<double> fullPathFloor;
    std::vector<double> engine;
    int records = 0;
};

// Every corpus in turn in every round, both floors then the engine, so that a noisy neighbour
// hurts all alike; one warm-up round first when the cache is warm.
int Compare(const QStringList& roots, int runs, bool cold)
{
    std::vector<Measured> corpora;
    for (const QString& root : roots) {
        Measured measured;
        measured.root = root;
        measured.targets = velto::bench::ListCorpus(root);
        measured.files = FloorFilesOf(measured.targets);
        corpora.push_back(std::move(measured));
    }
    for (int round = cold ? 0 : -1; round < runs; ++round) {
        for (Measured& corpus : corpora) {
            if (cold)
                velto::bench::EvictFromPageCache(corpus.files.paths);
            const double floorRate = FloorFilesPerSecond(corpus.files, Floor::InFolders);
            if (cold)
                velto::bench::EvictFromPageCache(corpus.files.paths);
            const double fullPathRate = FloorFilesPerSecond(corpus.files, Floor::FullPath);
            if (cold)
                velto::bench::EvictFromPageCache(corpus.files.paths);
            const double engineRate = EngineFilesPerSecond(corpus.targets, {}, corpus.records);
            if (round >= 0) {
                corpus.floor.push_back(floorRate);
                corpus.fullPathFloor.push_back(fullPathRate);
                corpus.engine.push_back(engineRate);
            }
        }
    }
    std::printf("%s cache, median of %d rounds; time per file over the floor's (openat in the folder) of the "
                "engine and of the full-path floor, and the engine's over its own on the first corpus\n",
                cold ? "cold" : "warm", runs);
    std::printf("%-28s %7s %8s %10s %10s %10s %8s %11s %8s\n", "corpus", "files", "records", "floor/s", "path/s",
                "engine/s", "÷floor", "path÷floor", "÷first");
    const double firstEngine = Median(corpora.front().engine);
    for (const Measured& corpus : corpora) {
        const double floorMedian = Median(corpus.floor);
        const double fullPathMedian = Median(corpus.fullPathFloor);
        const double engineMedian = Median(corpus.engine);
        std::printf("%-28s %7zu %8d %10.0f %10.0f %10.0f %8.2f %11.2f %8.2f\n", qPrintable(corpus.root),
                    corpus.files.paths.size(), corpus.records, floorMedian, fullPathMedian, engineMedian,
                    floorMedian / engineMedian, floorMedian / fullPathMedian, firstEngine / engineMedian);
    }
    return 0;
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
    bool linked = false;
    QString corpus = QStringLiteral("bench-corpus");
    QString makeOnly;
    QString kind = QStringLiteral("generated");
    QString floorOnly;
    QString runOnly;
    QString compared;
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
        else if (arg == QLatin1String("--kind")) { kind = next; ++i; }
        else if (arg == QLatin1String("--floor")) { floorOnly = next; ++i; }
        else if (arg == QLatin1String("--run")) { runOnly = next; ++i; }
        else if (arg == QLatin1String("--compare")) { compared = next; ++i; }
        else if (arg == QLatin1String("--encode-lines")) { encodeLines = next.toInt(); ++i; }
        else if (arg == QLatin1String("--cold")) { cold = true; }
        else if (arg == QLatin1String("--linked")) { linked = true; }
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
    if (!velto::bench::CorpusKinds().contains(kind)) {
        std::fprintf(stderr, "no corpus of kind %s: %s\n", qPrintable(kind), qPrintable(velto::bench::CorpusKinds().join(' ')));
        return 2;
    }
    if (!makeOnly.isEmpty()) {
        constexpr int kFilesPerFolder = 100;
        if (linked)
            velto::bench::MakeLinkedCorpus(makeOnly, (files + kFilesPerFolder - 1) / kFilesPerFolder, kFilesPerFolder, kind);
        else
            velto::bench::MakeCorpus(makeOnly, files, kind);
        return 0;
    }
    if (!compared.isEmpty())
        return Compare(compared.split(QLatin1Char(',')), runs, cold);
    if (!floorOnly.isEmpty()) {
        const FloorFiles floorFiles = FloorFilesOf(velto::bench::ListCorpus(floorOnly));
        const double floorRate = FloorFilesPerSecond(floorFiles, Floor::InFolders);
        const double fullPathRate = FloorFilesPerSecond(floorFiles, Floor::FullPath);
        std::printf("floor: %.0f files/s, by full path: %.0f files/s, over %zu files\n", floorRate, fullPathRate,
                    floorFiles.paths.size());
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
        std::fprintf(stderr, "making a corpus of %d files (%s) in %s\n", files, qPrintable(kind), qPrintable(corpus));
        velto::bench::MakeCorpus(corpus, files, kind);
    }
    const velto::TargetLists targets = velto::bench::ListCorpus(corpus);
    const FloorFiles floorFiles = FloorFilesOf(targets);
    const long memoryBefore = PeakMemoryKiB();

    // Interleaved, so that a noisy neighbour hurts all alike; one warm-up round first.
    std::vector<double> floor;
    std::vector<double> fullPathFloor;
    std::vector<std::vector<double>> engine(readerCounts.size());
    int records = 0;
    for (int round = -1; round < runs; ++round) {
        const bool counted = round >= 0 || cold;
        if (cold)
            velto::bench::EvictFromPageCache(floorFiles.paths);
        const double floorRate = FloorFilesPerSecond(floorFiles, Floor::InFolders);
        if (cold)
            velto::bench::EvictFromPageCache(floorFiles.paths);
        const double fullPathRate = FloorFilesPerSecond(floorFiles, Floor::FullPath);
        if (counted) {
            floor.push_back(floorRate);
            fullPathFloor.push_back(fullPathRate);
        }
        for (std::size_t k = 0; k < readerCounts.size(); ++k) {
            if (cold)
                velto::bench::EvictFromPageCache(floorFiles.paths);
            const double engineRate = EngineFilesPerSecond(targets, {readerCounts[k], window}, records);
            if (counted)
                engine[k].push_back(engineRate);
        }
    }

    const double floorMedian = Median(floor);
    const double fullPathMedian = Median(fullPathFloor);
    std::printf("files: %zu (%d records), %s cache, median of %zu runs, window %d\n", floorFiles.paths.size(),
                records, cold ? "cold" : "warm", floor.size(), window);
    std::printf("%-52s %9s  %s\n", "", "files/s", "time per file / floor's");
    std::printf("%-52s %9.0f %9.2f\n", "floor (openat in the folder + read 64 KiB + close)", floorMedian, 1.0);
    std::printf("%-52s %9.0f %9.2f\n", "floor by full path (open + read 64 KiB + close)", fullPathMedian,
                floorMedian / fullPathMedian);
    for (std::size_t k = 0; k < readerCounts.size(); ++k) {
        const double engineMedian = Median(engine[k]);
        std::printf("engine (all eight columns), readers: %-15d %9.0f %9.2f\n", readerCounts[k], engineMedian,
                    floorMedian / engineMedian);
    }
    std::printf("peak memory: %ld KiB (%ld KiB before the runs)\n", PeakMemoryKiB(), memoryBefore);
    return 0;
}
