// The chosen folder: its photographs listed beside the tree, and folders dropped on the window.

#include "ui/main_window.h"

#include "folders/folder_check.h"
#include "folders/native_path.h"
#include "ui/column_dialog.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <system_error>

namespace velto {

namespace {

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
    if (columnDialog_->options().targetKinds() != folderListing_->listedKinds())
        WithErrorReport(messages_, this, [this] { listChosenFolder(); });
}

void MainWindow::listChosenFolder()
{
    folderListing_->list(folderTree_->selectedFolder(), columnDialog_->options().targetKinds());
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
        messages_.showError(this, FolderThreadError(NativePath::fromBytes(path).text, failure));
    }
}

}  // namespace velto
