#pragma once
// Shared looks of every window: twip geometry, the fixed fonts and flat key colours.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QAbstractButton;

namespace tarvik::ui {

// 15 twips to the pixel, rounded to the nearest pixel (3738 -> 249, 4494 -> 300).
constexpr int twips(int t) { return (2 * t + 15) / 30; }
QRect twipsRect(int x, int y, int width, int height);

// The original sans-serif face first, then its metric matches; size in pixels.
// 8.25 pt -> 11 px, 9.75 -> 13, 15 -> 20, 18 -> 24.
QFont sansFont(int pixelSize, bool bold = false);
// The same for the serif face of the About box.
QFont serifFont(int pixelSize, bool bold = false);

// Paints a push button in one exact flat colour whatever the style: a 1 px border,
// a sunken look while pressed and grey text while disabled.
void setFlatColour(QAbstractButton *button, const QColor &background);

}  // namespace tarvik::ui
