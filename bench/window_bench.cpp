// What the desktop window adds to a run: a whole run through the "Ｏ  Ｋ" button over a
// corpus, next to velto-batch over the same corpus, interleaved; how long the window thread
// goes without answering during a run, and how soon a stop lands; and how long the results
// window takes to show a large result.
//
//   velto_window_bench --corpus DIR --batch PATH [--runs R] [--settle S]
//                                                                the run, window against batch;
//                                                                S seconds before each run let a
//                                                                share's cached names run out
//   velto_window_bench --responsiveness DIR [--runs R]           answering and stopping during a run
//   velto_window_bench --make-linked-corpus DIR --folders F --files-per-folder N
//                                                                hard-linked corpus for the above
//   velto_window_bench --result-lines N [--runs R]               showing N result lines
//
// The platform is Qt's: QT_QPA_PLATFORM=offscreen, or xcb under an X server (Xvfb).

#include "bench/corpus.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/results_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class SilentMessages : public velto::MessageBoxes {
public:
    void showMessage(QWidget*, const QString& text) override { last = text; }
    void showError(QWidget*, const QString& text) override { last = text; }
    Answer askConfirmation(QWidget*, const QString&) override { return Answer::No; }
    QString last;
};

void WaitUntilShown(QWidget* window)
{
    if (!window || !QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "a window was not shown\n");
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

velto::ChildFolders NoFolders(const QByteArray&)
{
    return {};
}

template <typename Part>
Part* Find(const QWidget& window, const char* name)
{
    return window.findChild<Part*>(QLatin1String(name));
}

// A main window on the corpus, its folder chosen and listed, its subfolders included.
struct WindowOnCorpus {
    explicit WindowOnCorpus(const QString& corpus)
    {
        velto::MainWindowServices services;
        services.homePath = QFile::encodeName(corpus);
        services.messages = &messages;
        services.folderLister = NoFolders;
        window = std::make_unique<velto::MainWindow>(services);
        window->show();
        WaitUntilShown(window.get());
        auto* tree = Find<velto::FolderTreeView>(*window, "folderTree");
        tree->setCurrentIndex(tree->folders().homeIndex());
        const QLabel* count = Find<QLabel>(*window, "fileCount");
        if (!QTest::qWaitFor([count] { return count->text() != QStringLiteral("…)"); }, 60000))
            std::fprintf(stderr, "the corpus folder was not listed\n");
        Find<QCheckBox>(*window, "includeSubfolders")->setChecked(true);
    }
    void pressRun() { Find<QPushButton>(*window, "runButton")->click(); }
    void waitForRunEnd()
    {
        if (!QTest::qWaitFor([this] { return !window->runInProgress(); }, 600000))
            std::fprintf(stderr, "the run did not end\n");
    }

    SilentMessages messages;
    std::unique_ptr<velto::MainWindow> window;
};

velto::ResultsWindow* OpenResultsWindow(const QWidget& window)
{
    for (velto::ResultsWindow* shown : window.findChildren<velto::ResultsWindow*>()) {
        if (shown->isVisible())
            return shown;
    }
    return nullptr;
}

// One press of "Ｏ  Ｋ" on the corpus with its subfolders, until the results window is shown.
double WindowRunSeconds(const QString& corpus, QString& message)
{
    WindowOnCorpus run(corpus);
    QElapsedTimer timer;
    timer.start();
    run.pressRun();
    if (!QTest::qWaitFor([&run] { return OpenResultsWindow(*run.window) != nullptr; }, 600000))
        std::fprintf(stderr, "no results window opened\n");
    WaitUntilShown(OpenResultsWindow(*run.window));
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    message = run.messages.last;
    run.window->close();
    return seconds;
}

double BatchSeconds(const QString& batch, const QString& corpus)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(batch, {QStringLiteral("--recursive"), corpus});
    process.waitForFinished(-1);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The longest the window thread went without handling its events during a whole run,
// gathering included: a timer due every millisecond measures the gaps between its ticks.
struct Responsiveness {
    double longestGap = 0;
    double runSeconds = 0;
};

Responsiveness MeasureAnswering(const QString& corpus)
{
    WindowOnCorpus run(corpus);
    Responsiveness measured;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        measured.longestGap = std::max(measured.longestGap, static_cast<double>(sinceTick.nsecsElapsed()) / 1e9);
        sinceTick.restart();
    });
    QElapsedTimer whole;
    whole.start();
    run.pressRun();
    sinceTick.start();
    ticker.start(1);
    run.waitForRunEnd();
    measured.runSeconds = static_cast<double>(whole.nsecsElapsed()) / 1e9;
    ticker.stop();
    run.window->close();
    return measured;
}

// From the press of "中  止" until the run has ended, the press made once the run has reached
// the stage: while it gathers the folders, or while it reads the files.
double StopSeconds(const QString& corpus, bool whileReading)
{
    WindowOnCorpus run(corpus);
    const QProgressBar* bar = Find<QProgressBar>(*run.window, "progressBar");
    run.pressRun();
    const auto atStage = [&] { return whileReading ? bar->value() >= 20 : bar->isTextVisible(); };
    const bool reached = QTest::qWaitFor([&] { return atStage() || !run.window->runInProgress(); }, 600000);
    if (!reached || !run.window->runInProgress())
        std::fprintf(stderr, "the run ended before the stage to stop it at\n");
    QElapsedTimer timer;
    timer.start();
    run.pressRun();
    run.waitForRunEnd();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    run.window->close();
    return seconds;
}

struct ResultWindowTimes {
    double shown;         // from the request until the window has been painted
    double complete;      // until the text box holds every line
    double longestStall;  // the longest the program went without handling its events
};

// Opening a results window on lines of a typical length.
ResultWindowTimes TimeResultWindow(int lineCount)
{
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i)
        lines.append(QStringLiteral("\"標題 %1\",\"2008:05:30 15:56:01\",\"北緯43度28分2.8秒東経11度53分6.5秒\","
                                    "\"Canon EOS 40D\",\"作者\",\"folder\",\"IMG_%1.jpg\",\"2024/01/02 3:04:06\"")
                         .arg(i));
    QWidget owner;
    QElapsedTimer timer;
    timer.start();
    auto* window = new velto::ResultsWindow(&owner, lines);
    window->show();
    WaitUntilShown(window);
    QCoreApplication::processEvents();
    ResultWindowTimes times{static_cast<double>(timer.nsecsElapsed()) / 1e9, 0, 0};
    while (!window->textComplete()) {
        QElapsedTimer stall;
        stall.start();
        QCoreApplication::processEvents();
        times.longestStall = std::max(times.longestStall, static_cast<double>(stall.nsecsElapsed()) / 1e9);
    }
    times.complete = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    window->close();
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QString corpus;
    QString batch;
    QString responsiveness;
    QString linkedCorpus;
    int runs = 5;
    double settleSeconds = 0;
    int resultLines = 0;
    int folders = 2000;
    int filesPerFolder = 100;
    const QStringList args = application.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--corpus"))
            corpus = args[i + 1];
        else if (args[i] == QLatin1String("--batch"))
            batch = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--settle"))
            settleSeconds = args[i + 1].toDouble();
        else if (args[i] == QLatin1String("--result-lines"))
            resultLines = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--responsiveness"))
            responsiveness = args[i + 1];
        else if (args[i] == QLatin1String("--make-linked-corpus"))
            linkedCorpus = args[i + 1];
        else if (args[i] == QLatin1String("--folders"))
            folders = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--files-per-folder"))
            filesPerFolder = args[i + 1].toInt();
    }
    const QString platform = QGuiApplication::platformName();

    if (!linkedCorpus.isEmpty()) {
        velto::bench::MakeLinkedCorpus(linkedCorpus, folders, filesPerFolder);
        std::printf("made %d folders of %d files in %s\n", folders, filesPerFolder, qPrintable(linkedCorpus));
        return 0;
    }
    if (resultLines > 0) {
        std::vector<double> shown;
        std::vector<double> complete;
        std::vector<double> stall;
        for (int round = 0; round < runs; ++round) {
            const ResultWindowTimes times = TimeResultWindow(resultLines);
            shown.push_back(times.shown);
            complete.push_back(times.complete);
            stall.push_back(times.longestStall);
        }
        std::printf("%s: a results window of %d lines: shown after %.3f s, complete after %.3f s, "
                    "longest stall %.3f s (medians of %d)\n",
                    qPrintable(platform), resultLines, Median(shown), Median(complete), Median(stall), runs);
        return 0;
    }
    if (!responsiveness.isEmpty()) {
        std::vector<double> gaps;
        std::vector<double> whole;
        std::vector<double> gatheringStops;
        std::vector<double> readingStops;
        for (int round = 0; round < runs; ++round) {
            const Responsiveness measured = MeasureAnswering(responsiveness);
            gaps.push_back(measured.longestGap);
            whole.push_back(measured.runSeconds);
            gatheringStops.push_back(StopSeconds(responsiveness, false));
            readingStops.push_back(StopSeconds(responsiveness, true));
        }
        std::printf("%s: run %.2f s; longest the window went without answering: %.1f ms (worst %.1f ms); "
                    "stop while gathering %.1f ms (worst %.1f), while reading %.1f ms (worst %.1f) (medians of %d)\n",
                    qPrintable(platform), Median(whole), Median(gaps) * 1e3,
                    *std::max_element(gaps.begin(), gaps.end()) * 1e3, Median(gatheringStops) * 1e3,
                    *std::max_element(gatheringStops.begin(), gatheringStops.end()) * 1e3, Median(readingStops) * 1e3,
                    *std::max_element(readingStops.begin(), readingStops.end()) * 1e3, runs);
        return 0;
    }
    if (corpus.isEmpty() || batch.isEmpty()) {
        std::fprintf(
            stderr,
            "usage: velto_window_bench --corpus DIR --batch PATH [--runs R] [--settle S] | --responsiveness DIR "
            "[--runs R] | --make-linked-corpus DIR [--folders F --files-per-folder N] | "
            "--result-lines N\n");
        return 2;
    }
    std::vector<double> window;
    std::vector<double> batchRuns;
    QString message;
    const auto settle = [settleSeconds] { QThread::usleep(static_cast<unsigned long>(settleSeconds * 1e6)); };
    for (int round = -1; round < runs; ++round) {  // one warm-up round first
        // Each round the other goes first, so that neither always reads after the other.
        double b = 0;
        if (round % 2 == 0) {
            settle();
            b = BatchSeconds(batch, corpus);
        }
        settle();
        const double w = WindowRunSeconds(corpus, message);
        if (round % 2 != 0) {
            settle();
            b = BatchSeconds(batch, corpus);
        }
        if (round >= 0) {
            window.push_back(w);
            batchRuns.push_back(b);
        }
    }
    std::printf("%s: %s\n", qPrintable(platform), qPrintable(message.section(QLatin1Char('\r'), 0, 0)));
    std::printf("window run: %.3f s, velto-batch: %.3f s, window / batch: %.2f (medians of %d)\n", Median(window),
                Median(batchRuns), Median(window) / Median(batchRuns), runs);
    return 0;
}
