// Dropping a folder on the main window selects it in the folder tree.

#include "ui/main_window.h"

#include "platform/native_path.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace velto {

namespace {

// A local file's path as bytes: a file manager puts the name's own bytes, percent-encoded,
// into the address, so a name that is not UTF-8 comes through unchanged.
QByteArray LocalPathBytes(const QUrl& url)
{
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

}  // namespace

QByteArray TfrmVelto::folderOfDrop(const QMimeData* dropped) const
{
    // The folder the run reads stays as it is until the run has ended.
    if (runInProgress_ || !dropped || !dropped->hasUrls())
        return {};
    const QList<QUrl> urls = dropped->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    return FolderOfPath(LocalPathBytes(urls.first()));
}

void TfrmVelto::dragEnterEvent(QDragEnterEvent* event)
{
    if (!folderOfDrop(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmVelto::dragMoveEvent(QDragMoveEvent* event)
{
    if (!folderOfDrop(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TfrmVelto::dropEvent(QDropEvent* event)
{
    const QByteArray folder = folderOfDrop(event->mimeData());
    if (folder.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    tvFoldr->selectFolder(folder);
}

}  // namespace velto
