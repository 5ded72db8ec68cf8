#include "ui/run_controller.h"

#include "text/system_error_text.h"
#include "text/user_error.h"
#include "run/extraction_job.h"

#include <system_error>

namespace velto {

// The run's host, on the run's thread: it answers the stop from an atomic flag and hands
// the counts over to the controller's thread.
class RunController::Host final : public RunHost {
public:
    explicit Host(RunController& controller) : controller_(controller) {}

    void foldersGathered(qsizetype count) override
    {
        relay(folders_, count, [](RunController& c, qsizetype n) { emit c.foldersGathered(n); });
    }
    void readingStarted(qsizetype fileCount) override
    {
        fileCount_ = fileCount;
        QMetaObject::invokeMethod(&controller_, [&c = controller_, fileCount] { emit c.readingStarted(fileCount); },
                                  Qt::QueuedConnection);
    }
    void readingFile(qsizetype filesDone) override
    {
        relay(files_, filesDone, [fileCount = fileCount_](RunController& c, qsizetype n) {
            emit c.filesRead(n, fileCount);
        });
    }
    bool stopRequested() const override { return stop_; }

    void stop() { stop_ = true; }

private:
    // The latest count of one kind, and whether a handing-over of it is still waiting.
    struct Count {
        std::atomic<qsizetype> latest{0};
        std::atomic<bool> pending{false};
    };

    template <typename Show>
    void relay(Count& count, qsizetype value, Show show)
    {
        count.latest = value;
        if (count.pending.exchange(true))
            return;
        QMetaObject::invokeMethod(&controller_, [&c = controller_, &count, show] {
            count.pending = false;
            show(c, count.latest);
        }, Qt::QueuedConnection);
    }

    RunController& controller_;
    std::atomic<bool> stop_{false};
    qsizetype fileCount_ = 0;
    Count folders_;
    Count files_;
};

RunController::RunController(QObject* parent) : QObject(parent) {}

RunController::~RunController()
{
    // The run's thread ends before anything it reports to is gone.
    stop();
    job_.reset();
}

void RunController::start(RunRequest request)
{
    host_ = std::make_unique<Host>(*this);
    try {
        job_ = std::make_unique<ExtractionJob>(std::move(request), *host_, [this](RunOutcome outcome) {
            QMetaObject::invokeMethod(this, [this, outcome = std::move(outcome)] { end(outcome); },
                                      Qt::QueuedConnection);
        });
    } catch (const std::system_error& failure) {
        host_.reset();
        throw UserError(QStringLiteral("抽出を開始できません。 %1").arg(SystemErrorText(failure.code().value())));
    }
}

void RunController::stop()
{
    if (host_)
        host_->stop();
}

void RunController::end(const RunOutcome& outcome)
{
    // The job's thread has done its last work: waiting for it ends at once.
    job_.reset();
    host_.reset();
    emit finished(outcome);
}

}  // namespace velto
