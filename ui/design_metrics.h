#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace velto {

// The windows are laid out in pixels of a 120 dpi screen. These helpers turn such design
// pixels into the logical pixels Qt lays out in, so a window keeps its proportions at any
// resolution: Qt's high-DPI scaling maps logical pixels onto the screen.
int DesignPixels(int designPixels);
QRect DesignRect(int left, int top, int width, int height);
QSize DesignSize(int width, int height);
void PlaceAtDesign(QWidget& widget, int left, int top, int width, int height);

// The Japanese faces the windows are drawn in, each asked for by its Windows name first and
// then by the families Debian has.
enum class DesignFace { ProportionalGothic, Gothic, Tahoma };

// A font whose characters are designPixels high on a 120 dpi screen.
QFont DesignFont(DesignFace face, int designPixels, bool bold = false);

}  // namespace velto
