// The chosen folder: its photographs listed beside the tree, and folders dropped on the window.

#include "ui/main_window.h"

#include "platform/folder_check.h"
#include "platform/native_path.h"
#include "platform/system_error_text.h"
#include "platform/user_error.h"
#include "ui/column_dialog.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <system_error>

namespace velto {

namespace {

// A listing as a thread hands it over: the files, or the error that ended it.
struct ListingOutcome {
    PhotoListing listing;
    QString error;
};

// A local file's path as bytes: a file manager puts the name's own bytes, percent-encoded,
// into the address, so a name that is not UTF-8 comes through unchanged.
QByteArray LocalPathOfDrop(const QMimeData* dropped)
{
    if (!dropped || !dropped->hasUrls())
        return {};
    const QList<QUrl> urls = dropped->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    return QByteArray::fromPercentEncoding(urls.first().path(QUrl::FullyEncoded).toLatin1());
}

// The error report when no thread could be started to read a folder.
QString FolderError(const QString& folder, const std::system_error& failure)
{
    return QStringLiteral("フォルダ %1 は開けません。 %2").arg(folder, SystemErrorText(failure.code().value()));
}

}  // namespace

void MainWindow::onFolderSelected()
{
    ++choiceNumber_;
    rememberSettings();
    listChosenFolder();
}

void MainWindow::onOptionsChanged()
{
    rememberSettings();
    // JPEG files only, or every photograph: the list shows what a run would take.
    if (columnDialog_->options().targetKinds() != listedKinds_)
        WithErrorReport(messages_, this, [this] { listChosenFolder(); });
}

void MainWindow::listChosenFolder()
{
    const QByteArray folder = folderTree_->selectedFolder().bytes;
    if (folder != watchedFolder_) {
        folderWatch_->unwatch(watchedFolder_);
        watchedFolder_ = folder;
        folderWatch_->watch(folder);
    }
    relistTimer_->stop();
    fileList_->clear();
    auto* reading = new QListWidgetItem(QStringLiteral("読み込み中…"), fileList_);
    reading->setFlags(Qt::NoItemFlags);
    showFileCount(QStringLiteral("…"));
    startListing();
}

void MainWindow::onChosenFolderChanged()
{
    listing_.reset();
    relistTimer_->start();
}

void MainWindow::startListing()
{
    const quint64 number = ++listingNumber_;
    listing_.reset();
    const QByteArray folder = folderTree_->selectedFolder().bytes;
    const TargetKinds kinds = columnDialog_->options().targetKinds();
    listedKinds_ = kinds;
    try {
        tasks_.run(
            [lister = photoLister_, folder, kinds] {
                ListingOutcome outcome;
                try {
                    if (IsExistingFolder(folder))
                        outcome.listing = lister(folder, kinds);
                } catch (const UserError& error) {
                    outcome.error = error.text();
                }
                return outcome;
            },
            [this, number](const ListingOutcome& outcome) { showListing(number, outcome.listing, outcome.error); });
    } catch (const std::system_error& failure) {
        showListing(number, {}, {});
        throw UserError(FolderError(folderTree_->selectedFolder().text, failure));
    }
}

void MainWindow::showListing(quint64 listingNumber, const PhotoListing& listing, const QString& error)
{
    if (listingNumber != listingNumber_)
        return;  // a later choice is being listed
    listing_ = listing;
    fileList_->clear();
    int widest = 0;
    const QFontMetrics metrics(fileList_->font());
    for (const NativePath& name : listing_->names) {
        auto* item = new QListWidgetItem(name.text, fileList_);
        item->setToolTip(name.text);
        widest = std::max(widest, metrics.horizontalAdvance(name.text));
    }
    // Items are of one size, which the list takes from its last item: as wide as the widest
    // name, so that the list can be scrolled to the end of every name.
    if (QListWidgetItem* last = fileList_->item(fileList_->count() - 1))
        last->setSizeHint(QSize(widest + 2 * fileList_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4,
                                 metrics.height() + 2));
    showFileCount(QString::number(fileList_->count()));
    if (!error.isEmpty())
        messages_.showError(this, error);
}

void MainWindow::showFileCount(const QString& count)
{
    fileCount_->setText(count + QLatin1Char(')'));
    fileCount_->adjustSize();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Judged by the address alone: whether it names a folder is found out after the drop,
    // away from the window's thread.
    if (!LocalPathOfDrop(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!LocalPathOfDrop(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QByteArray path = LocalPathOfDrop(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    onFolderDropped(path);
}

void MainWindow::onFolderDropped(const QByteArray& path)
{
    const quint64 choice = ++choiceNumber_;
    try {
        tasks_.run([path] { return FolderOfPath(path); },
                   [this, choice](const QByteArray& folder) {
                       // Nothing there, or the user chose another folder meanwhile.
                       if (!folder.isEmpty() && choice == choiceNumber_)
                           folderTree_->selectFolder(folder);
                   });
    } catch (const std::system_error& failure) {
        messages_.showError(this, FolderError(NativePath::fromBytes(path).text, failure));
    }
}

}  // namespace velto
