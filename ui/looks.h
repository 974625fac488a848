#pragma once
// Shared looks of every window: twip geometry, the compiled-in fonts, the fixed palette
// and colours, flat keys, window flags and where a window opens.

#include "board/layout.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace tarvik::ui {

// 15 twips to the pixel, rounded to the nearest pixel (3738 -> 249, 4494 -> 300).
constexpr int twips(int t)
{
    return board::twipsToPixels(t);
}
QRect twipsRect(int x, int y, int width, int height);
QRect twipsRect(const board::Rect &rect);

// The layout's colours, fonts and texts as Qt takes them.
QColor qColour(board::Colour colour);
QFont qFont(board::Font font);
QString qText(board::TextId id);
QString qString(std::string_view text);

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

// The standard Fusion palette, whatever the desktop's theme says.
QPalette fixedPalette();
// A widget's text colour (window and edit text) or background colour, over its palette;
// the background is filled.
void setTextColour(QWidget *widget, const QColor &colour);
void setBackgroundColour(QWidget *widget, const QColor &colour);

// A small window of fixed size with a title and a close button only; a Qt::Dialog is
// transient for its parent, so desktops keep it out of the task bar.
Qt::WindowFlags fixedSizeWindowFlags(Qt::WindowType type);

// Resizes a window that is larger than `room` (the size it may take on its screen) so
// that it fits, for instance by letting the player scroll what no longer shows.
using FitToRoom = std::function<void(QSize room)>;

// Opens `window` at its first show centred on the available area of its screen and,
// where it fits, entirely inside it; its frame counts as far as the window system has
// reported it by then. A window still too large opens at the area's top left corner.
void centreOnScreen(QWidget *window, FitToRoom fit = {});
// The size a window may take on the available area of its screen, less its frame.
QSize roomOnScreen(const QWidget *window);

// Shows a window in front of the others with the key focus, as a click on it would.
void showInFront(QWidget *window);

// Paints a push button in one exact flat colour whatever the style: a 1 px border,
// a sunken look while pressed and grey text while disabled.
void setFlatColour(QAbstractButton *button, const QColor &background);

}  // namespace tarvik::ui
