#pragma once

#include "folders/native_path.h"
#include "ui/background_tasks.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>

#include <deque>
#include <functional>
#include <vector>

namespace velto {

// Decodes a photograph's thumbnail to fit within a size, in pixels; a null image for none.
// Called on worker threads.
using ThumbnailDecoder = std::function<QImage(const NativePath& path, QSize fit)>;

// The thumbnails of the results table's rows, decoded on worker threads only when asked for
// and kept in a cache of a fixed size in bytes. Each request replaces the ones before it that
// have not started, so rows scrolled past are never decoded; at most a few decode at once.
class ThumbnailLoader final : public QObject {
    Q_OBJECT

public:
    struct Request {
        qsizetype record = 0;  // the record row of the run's table
        NativePath path;
    };

    static constexpr qsizetype kDefaultBudgetBytes = 24 * 1024 * 1024;

    // fit is in logical pixels; the thumbnails are decoded for a screen of pixelRatio.
    ThumbnailLoader(QSize fit, qreal pixelRatio, ThumbnailDecoder decoder, qsizetype budgetBytes = kDefaultBudgetBytes,
                    ThreadStarter startThread = StartDetachedThread, QObject* parent = nullptr);

    // The thumbnails wanted now, in the order they are wanted; those already decoded or
    // decoding are left as they are, and earlier requests still waiting are dropped.
    void want(const std::vector<Request>& requests);

    // A record's thumbnail once decoded and still in the cache (a null pixmap when the
    // photograph has none); nullptr otherwise.
    const QPixmap* thumbnail(qsizetype record) const { return cache_.object(record); }

    QSize fit() const { return fit_; }
    qsizetype cachedBytes() const { return cache_.totalCost(); }
    // How many decodes have been started, for the benchmark and the tests.
    int decodesStarted() const { return decodesStarted_; }
    // Whether nothing is decoding or waiting.
    bool idle() const { return decoding_.isEmpty() && waiting_.empty(); }

signals:
    void decoded(qsizetype record);

private:
    void startWaiting();
    void keep(qsizetype record, const QImage& image);

    QSize fit_;
    qreal pixelRatio_;
    ThumbnailDecoder decoder_;
    BackgroundTasks tasks_;
    mutable QCache<qsizetype, QPixmap> cache_;  // cost: the pixmap's bytes
    std::deque<Request> waiting_;
    QSet<qsizetype> decoding_;
    int decodesStarted_ = 0;
};

}  // namespace velto
