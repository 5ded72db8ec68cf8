// What the desktop window adds to a run: a whole run through the "Ｏ  Ｋ" button over a
// corpus, next to velto-batch over the same corpus, interleaved; and how long the results
// window takes to show a large result.
//
//   velto_window_bench --corpus DIR --batch PATH [--runs R]   the run, window against batch
//   velto_window_bench --result-lines N [--runs R]            showing N result lines
//
// The platform is Qt's: QT_QPA_PLATFORM=offscreen, or xcb under an X server (Xvfb).

#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/results_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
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
    if (!QTest::qWaitForWindowExposed(window))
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

// One press of "Ｏ  Ｋ" on the corpus with its subfolders, until the results window is shown.
double WindowRunSeconds(const QString& corpus, QString& message)
{
    SilentMessages messages;
    velto::TfrmVelto window(NoFolders, QFile::encodeName(corpus), messages);
    window.show();
    WaitUntilShown(&window);
    window.tvFoldr->setCurrentIndex(window.tvFoldr->folders().homeIndex());
    window.chbUnDr->setChecked(true);
    QElapsedTimer timer;
    timer.start();
    window.btOK->click();
    WaitUntilShown(window.frmRlt);
    const double seconds = timer.nsecsElapsed() / 1e9;
    message = messages.last;
    window.UnsavedResults = false;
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
    return timer.nsecsElapsed() / 1e9;
}

struct ResultWindowTimes {
    double shown;     // from the request until the window has been painted
    double complete;  // until the text box holds every line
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
    auto* window = new velto::TfrmRlt(&owner, lines);
    window->show();
    WaitUntilShown(window);
    QCoreApplication::processEvents();
    ResultWindowTimes times{timer.nsecsElapsed() / 1e9, 0, 0};
    while (!window->textComplete()) {
        QElapsedTimer stall;
        stall.start();
        QCoreApplication::processEvents();
        times.longestStall = std::max(times.longestStall, stall.nsecsElapsed() / 1e9);
    }
    times.complete = timer.nsecsElapsed() / 1e9;
    window->close();
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QString corpus;
    QString batch;
    int runs = 5;
    int resultLines = 0;
    const QStringList args = application.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--corpus"))
            corpus = args[i + 1];
        else if (args[i] == QLatin1String("--batch"))
            batch = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--result-lines"))
            resultLines = args[i + 1].toInt();
    }
    const QString platform = QGuiApplication::platformName();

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
    if (corpus.isEmpty() || batch.isEmpty()) {
        std::fprintf(stderr, "usage: velto_window_bench --corpus DIR --batch PATH [--runs R] | --result-lines N\n");
        return 2;
    }
    std::vector<double> window;
    std::vector<double> batchRuns;
    QString message;
    for (int round = -1; round < runs; ++round) {  // one warm-up round first
        const double w = WindowRunSeconds(corpus, message);
        const double b = BatchSeconds(batch, corpus);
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
