#pragma once

#include "formats/format_table.h"
#include "folders/native_path.h"
#include "ui/background_tasks.h"

#include <QObject>

#include <functional>
#include <optional>
#include <system_error>

class QLabel;
class QListWidget;
class QTimer;
class QWidget;

namespace velto {

class FolderWatch;
class MessageBoxes;

// Lists the targets of the chosen folder, of the kinds the options ask for (ListTargetFiles,
// or a stand-in in tests). It runs on a thread of its own.
using PhotoLister = std::function<PhotoListing(const QByteArray& folder, TargetKinds kinds)>;

// The error report when no thread could be started to read a folder.
QString FolderThreadError(const QString& folder, const std::system_error& failure);

// The chosen folder's target files in the main window's list, and their number behind
// "対象ファイル(". The folder is listed on a thread of its own, so that a folder on a slow
// mount never keeps the window waiting, and listed anew whenever its entries change.
class FolderListing : public QObject {
    Q_OBJECT

public:
    // The list and the count are the window's; errors are reported through its message boxes.
    FolderListing(QListWidget& list, QLabel& count, QWidget& window, MessageBoxes& messages, PhotoLister lister,
                  ThreadStarter startThread);

    // Lists the folder's files of the kinds; the list follows the folder from then on.
    void list(const NativePath& folder, TargetKinds kinds);
    // What the latest listing takes.
    TargetKinds listedKinds() const { return kinds_; }
    // The folder's files as the list shows them; nothing while they are read, or once an
    // entry of the folder was made, removed or renamed until they have been listed anew.
    const std::optional<PhotoListing>& listing() const { return listing_; }

private:
    void startListing();
    void onFolderChanged();
    void showListing(quint64 listingNumber, const PhotoListing& listing, const QString& error);
    // "n)" behind "対象ファイル(": the number of files the list shows, or "…)" while it is read.
    void showCount(const QString& count);

    QListWidget& list_;
    QLabel& count_;
    QWidget& window_;
    MessageBoxes& messages_;
    PhotoLister lister_;
    BackgroundTasks tasks_;

    NativePath folder_;
    TargetKinds kinds_ = TargetKinds::JpegOnly;
    std::optional<PhotoListing> listing_;
    quint64 listingNumber_ = 0;  // the latest listing asked for; earlier ones are dropped
    // The folder is watched, the same way the tree watches its folders; a change lists it
    // anew once the changes have settled for a moment.
    FolderWatch* watch_;
    QTimer* relistTimer_;
};

}  // namespace velto
