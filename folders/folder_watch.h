#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

class QSocketNotifier;

namespace velto {

// Tells when the entries of watched folders change: an entry created, removed or renamed in
// the folder, or the folder itself removed or moved. Folders are named by their bytes, as the
// file system gives them. Each folder needs one watch of the system's limited number; a folder
// that cannot be watched is simply not followed. When the system's queue of events overflows,
// every watched folder is reported as changed, so that nothing is missed.
class FolderWatch : public QObject {
    Q_OBJECT

public:
    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;

    bool watch(const QByteArray& folderPath);
    void unwatch(const QByteArray& folderPath);

signals:
    void folderChanged(const QByteArray& folderPath);

private:
    void readEvents();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QHash<int, QByteArray> folderOfWatch_;
    QHash<QByteArray, int> watchOfFolder_;
};

}  // namespace velto
