#pragma once

#include "run/extraction_job.h"
#include "ui/main_window.h"

#include <QProgressBar>

#include <atomic>

namespace velto {

// Carries what the run reports on its own thread over to the window's thread. The count of
// folders goes over only once the window has shown the one before, so a walk through many
// thousands of folders never floods the window with updates.
class MainWindow::RunRelay final : public RunObserver {
public:
    explicit RunRelay(MainWindow& window) : window_(window) {}

    void foldersGathered(qsizetype count) override
    {
        latestCount_ = count;
        if (countPending_.exchange(true))
            return;
        QMetaObject::invokeMethod(&window_, [this] {
            countPending_ = false;
            window_.showFoldersGathered(latestCount_);
        }, Qt::QueuedConnection);
    }
    void readingStarted() override
    {
        QMetaObject::invokeMethod(&window_, [this] { window_.showReadingStarted(); }, Qt::QueuedConnection);
    }
    void progressMoved(int position) override
    {
        QMetaObject::invokeMethod(&window_, [this, position] { window_.progressBar_->setValue(position); },
                                  Qt::QueuedConnection);
    }
    void finished(RunOutcome outcome) override
    {
        QMetaObject::invokeMethod(&window_, [this, outcome = std::move(outcome)]() mutable {
            window_.finishRun(std::move(outcome));
        }, Qt::QueuedConnection);
    }

private:
    MainWindow& window_;
    std::atomic<qsizetype> latestCount_{0};
    std::atomic<bool> countPending_{false};
};

}  // namespace velto
