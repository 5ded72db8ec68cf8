#include "ui/folder_listing.h"

#include "folders/folder_check.h"
#include "folders/folder_watch.h"
#include "text/system_error_text.h"
#include "text/user_error.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace velto {

namespace {

// How long the folder's changes must have settled before it is listed anew: a copy of many
// photographs changes it many times over.
constexpr int kRelistDelayMilliseconds = 150;

// A listing as a thread hands it over: the files, or the error that ended it.
struct ListingOutcome {
    PhotoListing listing;
    QString error;
};

}  // namespace

QString FolderThreadError(const QString& folder, const std::system_error& failure)
{
    return QStringLiteral("フォルダ %1 は開けません。 %2").arg(folder, SystemErrorText(failure.code().value()));
}

FolderListing::FolderListing(QListWidget& list, QLabel& count, QWidget& window, MessageBoxes& messages,
                             PhotoLister lister, ThreadStarter startThread)
    : QObject(&window),
      list_(list),
      count_(count),
      window_(window),
      messages_(messages),
      lister_(std::move(lister)),
      tasks_(*this, std::move(startThread)),
      watch_(new FolderWatch(this)),
      relistTimer_(new QTimer(this))
{
    relistTimer_->setSingleShot(true);
    relistTimer_->setInterval(kRelistDelayMilliseconds);
    connect(watch_, &FolderWatch::folderChanged, this, [this](const QByteArray& folder) {
        if (folder == folder_.bytes)
            onFolderChanged();
    });
    connect(relistTimer_, &QTimer::timeout, this,
            [this] { WithErrorReport(messages_, &window_, [this] { startListing(); }); });
}

void FolderListing::list(const NativePath& folder, TargetKinds kinds)
{
    if (folder.bytes != folder_.bytes) {
        watch_->unwatch(folder_.bytes);
        watch_->watch(folder.bytes);
    }
    folder_ = folder;
    kinds_ = kinds;
    relistTimer_->stop();
    list_.clear();
    auto* reading = new QListWidgetItem(QStringLiteral("読み込み中…"), &list_);
    reading->setFlags(Qt::NoItemFlags);
    showCount(QStringLiteral("…"));
    startListing();
}

// An entry of the folder was made, removed or renamed: a run lists the folder itself until
// the list has been made anew.
void FolderListing::onFolderChanged()
{
    listing_.reset();
    relistTimer_->start();
}

void FolderListing::startListing()
{
    const quint64 number = ++listingNumber_;
    listing_.reset();
    try {
        tasks_.run(
            [lister = lister_, folder = folder_.bytes, kinds = kinds_] {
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
        messages_.showError(&window_, FolderThreadError(folder_.text, failure));
    }
}

void FolderListing::showListing(quint64 listingNumber, const PhotoListing& listing, const QString& error)
{
    if (listingNumber != listingNumber_)
        return;  // a later choice is being listed
    listing_ = listing;
    list_.clear();
    int widest = 0;
    const QFontMetrics metrics(list_.font());
    for (const NativePath& name : listing_->names) {
        auto* item = new QListWidgetItem(name.text, &list_);
        item->setToolTip(name.text);
        widest = std::max(widest, metrics.horizontalAdvance(name.text));
    }
    // Items are of one size, which the list takes from its last item: as wide as the widest
    // name, so that the list can be scrolled to the end of every name.
    if (QListWidgetItem* last = list_.item(list_.count() - 1))
        last->setSizeHint(QSize(widest + 2 * list_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4,
                                 metrics.height() + 2));
    showCount(QString::number(list_.count()));
    if (!error.isEmpty())
        messages_.showError(&window_, error);
}

void FolderListing::showCount(const QString& count)
{
    count_.setText(count + QLatin1Char(')'));
    count_.adjustSize();
}

}  // namespace velto
