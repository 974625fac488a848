#pragma once
// What is checked before the game's first window: the scale factor asked for, and
// whether there is a display at all.

#include <QByteArray>
#include <QString>

namespace tarvik::ui {

// The scale factors the game takes from QT_SCALE_FACTOR: at 0.5 its window is still
// legible, at 5 it still fits a screen of 2160 lines.
inline constexpr double kMinScaleFactor = 0.5;
inline constexpr double kMaxScaleFactor = 5.0;

// The line that refuses the value of QT_SCALE_FACTOR (not a number, or out of the
// range above), or an empty string when the value is one the game can be shown at or
// is empty. The toolkit would take 0, nan or 1e308 and never map a window.
QString scaleFactorRefusal(const QByteArray &value);

// While it lives, a toolkit that cannot open its window system (no display, a display
// that does not answer, a platform it does not have) ends the program with one line
// saying so and exit code 1, where the toolkit would abort with a page of advice.
// Warnings the toolkit gives meanwhile are held back and passed on if all goes well.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    // The line printed for a toolkit's fatal message during start-up, given the first
    // warning it gave before it (which names the cause) and the DISPLAY variable.
    static QString refusal(const QString &fatal, const QString &firstWarning, const QByteArray &display);
};

}  // namespace tarvik::ui
