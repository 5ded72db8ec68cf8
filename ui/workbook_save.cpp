#include "ui/workbook_save.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace velto {

namespace {

// How often the dialog looks at how far the writing came.
constexpr int kPollMilliseconds = 50;
// A short save ends before the dialog would show.
constexpr int kShownAfterMilliseconds = 300;
// The progress dialog's steps: the rows are counted in thousandths, so that the bar's range
// stays an int however many rows there are.
constexpr int kSteps = 1000;

}  // namespace

bool WriteWorkbookWithProgress(QWidget& owner, qsizetype rowCount, const WorkbookWriting& writing)
{
    QProgressDialog dialog(QStringLiteral("ブックを保存しています…"), QStringLiteral("キャンセル"), 0, kSteps, &owner);
    dialog.setObjectName(QStringLiteral("workbookProgress"));
    dialog.setWindowTitle(QStringLiteral("保存"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kShownAfterMilliseconds);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setValue(0);

    std::atomic<bool> stop{false};
    std::atomic<qsizetype> written{0};
    std::atomic<bool> done{false};
    bool completed = false;
    std::exception_ptr failure;
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&stop, &dialog] {
        stop = true;
        dialog.setLabelText(QStringLiteral("保存を取り消しています…"));
    });

    std::thread writer([&] {
        try {
            completed = writing([&stop] { return stop.load(); }, [&written](qsizetype rows) { written = rows; });
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });

    // The window's thread answers events until the writing ends; the dialog is modal, so the
    // results cannot change meanwhile.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!stop && rowCount > 0)
            dialog.setValue(static_cast<int>(written.load() * kSteps / rowCount));
        if (done)
            loop.quit();
    });
    poll.start(kPollMilliseconds);
    loop.exec();
    writer.join();

    if (failure)
        std::rethrow_exception(failure);
    return completed;
}

}  // namespace velto
