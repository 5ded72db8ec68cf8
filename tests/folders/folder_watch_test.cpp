#include "folders/folder_watch.h"

#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace velto {
namespace {

using test::TempFolder;

int MaxQueuedEvents()
{
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    return limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toInt() : 0;
}

// When more changes come than the system queues, the ones that did not fit are lost: every
// watched folder is then reported, so that none is left showing what it held before.
TEST(FolderWatch, AnOverflowingQueueReportsEveryWatchedFolder)
{
    const int queued = MaxQueuedEvents();
    if (queued <= 0 || queued > 200000)
        GTEST_SKIP() << "the system's queue of file events is " << queued << " long here";
    TempFolder folder;
    const QString busy = folder.makeFolder("busy");
    const QString quiet = folder.makeFolder("quiet");
    FolderWatch watch;
    ASSERT_TRUE(watch.watch(QFile::encodeName(busy)));
    ASSERT_TRUE(watch.watch(QFile::encodeName(quiet)));
    QSignalSpy changed(&watch, &FolderWatch::folderChanged);

    // Nothing is read while the queue fills: the event loop does not run here.
    for (int i = 0; i <= queued; ++i) {
        const int fd = ::open(QFile::encodeName(QString("%1/%2").arg(busy).arg(i)).constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    folder.makeFolder("quiet/new");

    QSet<QByteArray> reported;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QList<QVariant>& signal : changed)
            reported.insert(signal[0].toByteArray());
        changed.clear();
        return reported.contains(QFile::encodeName(quiet));
    }, 10000));
    EXPECT_TRUE(reported.contains(QFile::encodeName(busy)));
}

}  // namespace
}  // namespace velto
