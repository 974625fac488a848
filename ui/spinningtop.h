#pragma once
// The red spinning top: eighteen frames of one turn, drawn in code, so the window
// icon, the installed icons and the other windows' icon share one source.

#include "board/spinningtop.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

class QWidget;

namespace tarvik::ui {

inline constexpr int kIconFrameCount = board::kSpinningTopFrames;

// Frame 0 .. 17 of the top, drawn at size x size pixels on a transparent ground.
QImage spinningTopImage(int frame, int size = 32);

// The same frame as a standalone SVG document on a 32 x 32 view box, from the
// same shapes as spinningTopImage().
QString spinningTopSvg(int frame);

// The eighteen 32 x 32 frames, built once.
const QList<QIcon> &spinningTopFrames();

// The fixed icon of the help window, the About box and the outcome dialogs.
QIcon secondaryWindowIcon();

// Sets `window`'s icon to frame 0 .. 17 and hands it to the display at once. Under X11,
// Qt sends a new icon only when the event loop next reads X events, or when its output
// buffer fills (four 32 x 32 icons): while the game is idle the desktop would see one
// frame in four, every 200 ms.
void setSpinningTopFrame(QWidget *window, int frame);

}  // namespace tarvik::ui
