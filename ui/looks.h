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

// Liberation Sans and Liberation Serif are compiled into the program, so the layout,
// measured for them, holds whatever fonts the system has (or none at all).
inline constexpr QStringView kSansFamily = u"Liberation Sans";
inline constexpr QStringView kSerifFamily = u"Liberation Serif";

// Registers the compiled-in faces with the font database, once; the fonts below do it
// themselves, so a window built without setUpApplicationLooks() still gets them.
void registerFonts();

// The looks every window shares, set before the first window opens: the compiled-in
// faces, the Fusion style with its standard palette (a desktop theme must not recolour
// the game), and the normal font for what takes the application's font (menus,
// message boxes, tooltips).
void setUpApplicationLooks();

// The compiled-in sans-serif face; size in pixels, so it does not depend on the
// screen's logical DPI: 8.25 pt -> 11 px, 9.75 -> 13, 15 -> 20, 18 -> 24.
QFont sansFont(int pixelSize, bool bold = false);
// The compiled-in serif face of the About box (bold only).
QFont serifFont(int pixelSize, bool bold = false);

// Paints a push button in one exact flat colour whatever the style: a 1 px border,
// a sunken look while pressed and grey text while disabled.
void setFlatColour(QAbstractButton *button, const QColor &background);

}  // namespace tarvik::ui
