/*
 * Converts lengths given in pixels of a 120 dpi screen into logical pixels of the primary screen.
 * The rectangle, size and placement helpers go through DesignPixels(), which reads the resolution
 * anew on every call, while DesignFont() works in points and asks for no screen.
 */
#include "ui/design_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace velto {

namespace {

constexpr double kDesignDpi = 120.0;

double LogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QStringList FamiliesOf(DesignFace face)
{
    switch (face) {
    case DesignFace::ProportionalGothic:
        return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")};
    case DesignFace::Gothic:
        return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic")};
    case DesignFace::Tahoma:
        return {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic"),
                QStringLiteral("Noto Sans CJK JP")};
    }
    return {};
}

}  // namespace

int DesignPixels(int designPixels)
{
    // At 96 dpi the factor is 0.8, so 436 gives 348.8 and is rounded to 349.
    return static_cast<int>(std::lround(designPixels * LogicalDpi() / kDesignDpi));
}

QRect DesignRect(int left, int top, int width, int height)
{
    // Each number is rounded alone, so an edge can differ by one from its own conversion: at 96
    // dpi left 13 and width 164 end at 10 + 131 = 141, while 177 converts to 142.
    return {DesignPixels(left), DesignPixels(top), DesignPixels(width), DesignPixels(height)};
}

QSize DesignSize(int width, int height)
{
    return {DesignPixels(width), DesignPixels(height)};
}

void PlaceAtDesign(QWidget& widget, int left, int top, int width, int height)
{
    widget.setGeometry(DesignRect(left, top, width, height));
}

// 15 design pixels make 15 * 72 / 120 = 9 points.
QFont DesignFont(DesignFace face, int designPixels, bool bold)
{
    QFont font;
    font.setFamilies(FamiliesOf(face));
    // In points, so that the font follows the same resolution as the layout.
    font.setPointSizeF(designPixels * 72.0 / kDesignDpi);
    font.setBold(bold);
    return font;
}

}  // namespace velto
