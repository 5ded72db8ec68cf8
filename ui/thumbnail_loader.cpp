#include "ui/thumbnail_loader.h"

#include <system_error>

namespace velto {

namespace {

// Thumbnails decoding at once at most: one reads its file while another decodes, and the
// window keeps a core.
constexpr int kMostDecoding = 2;
// What a cached entry costs beside its pixels, so that photographs without a thumbnail count too.
constexpr qsizetype kEntryCost = 64;

}  // namespace

ThumbnailLoader::ThumbnailLoader(QSize fit, qreal pixelRatio, ThumbnailDecoder decoder, qsizetype budgetBytes,
                                 ThreadStarter startThread, QObject* parent)
    : QObject(parent), fit_(fit), pixelRatio_(pixelRatio), decoder_(std::move(decoder)),
      tasks_(*this, std::move(startThread)), cache_(budgetBytes)
{}

void ThumbnailLoader::want(const std::vector<Request>& requests)
{
    waiting_.clear();
    for (const Request& request : requests) {
        if (!cache_.contains(request.record) && !decoding_.contains(request.record))
            waiting_.push_back(request);
    }
    startWaiting();
}

void ThumbnailLoader::startWaiting()
{
    const QSize pixels = (QSizeF(fit_) * pixelRatio_).toSize();
    while (decoding_.size() < kMostDecoding && !waiting_.empty()) {
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        try {
            tasks_.run([decoder = decoder_, path = std::move(request.path), pixels] { return decoder(path, pixels); },
                       [this, record = request.record](QImage image) {
                           decoding_.remove(record);
                           keep(record, image);
                           emit decoded(record);
                           startWaiting();
                       });
        } catch (const std::system_error&) {
            return;  // no thread to be had now: the next request tries again
        }
        decoding_.insert(request.record);
        ++decodesStarted_;
    }
}

void ThumbnailLoader::keep(qsizetype record, const QImage& image)
{
    auto pixmap = std::make_unique<QPixmap>(QPixmap::fromImage(image));
    // Drawn as large as the box allows, so that a thumbnail smaller than the screen's pixels
    // of the box is not drawn smaller than its neighbours.
    if (!image.isNull())
        pixmap->setDevicePixelRatio(qreal(image.width()) / image.size().scaled(fit_, Qt::KeepAspectRatio).width());
    const qsizetype cost = kEntryCost + (image.isNull() ? 0 : image.sizeInBytes());
    cache_.insert(record, pixmap.release(), cost);
}

}  // namespace velto
