/*
 * Draws the save button's floppy disk through an icon engine. paint() does all the drawing; the
 * pixmap functions only hand it a transparent canvas, so each size is drawn afresh from the same
 * shapes.
 */
#include "ui/save_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace velto {

namespace {

class FloppyDiskEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const bool enabled = mode != QIcon::Disabled;
        const QColor body = enabled ? QColor(0x2B, 0x4C, 0x7E) : QColor(0x9A, 0x9A, 0x9A);
        const QColor shutter = enabled ? QColor(0xC8, 0xCD, 0xD2) : QColor(0xD8, 0xD8, 0xD8);
        const QColor label = enabled ? QColor(0xF7, 0xF7, 0xF7) : QColor(0xEE, 0xEE, 0xEE);

        // Drawn on a 16 × 16 grid, centred in the rectangle.
        const qreal side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Moved before scaling, so the offset is in the rectangle's own units: a 32 × 16 rectangle
        // gives a side of 16 and an offset of 8 across, 0 down.
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 16.0, side / 16.0);
        painter->setPen(Qt::NoPen);

        QPainterPath outline;  // a square with its top right corner cut off
        outline.moveTo(1, 1);
        outline.lineTo(13, 1);
        outline.lineTo(15, 3);
        outline.lineTo(15, 15);
        outline.lineTo(1, 15);
        outline.closeSubpath();
        painter->setBrush(body);
        painter->drawPath(outline);

        painter->setBrush(shutter);
        painter->drawRect(QRectF(4, 1, 7, 5));
        // The body's colour again, so that the slot looks like a hole in the shutter.
        painter->setBrush(body);
        painter->drawRect(QRectF(8.5, 2, 1.5, 3));
        painter->setBrush(label);
        painter->drawRect(QRectF(3, 8.5, 10, 6.5));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // A size of 16 × 16 at scale 2 makes 32 × 32 pixels.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        painter.end();
        // Set only after painting: paint() was given the rectangle in real pixels, and a ratio set
        // earlier would make the painter scale it once more.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new FloppyDiskEngine; }
};

}  // namespace

QIcon SaveIcon()
{
    // The icon takes ownership of the engine.
    return QIcon(new FloppyDiskEngine);
}

}  // namespace velto
