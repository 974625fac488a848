#pragma once
// What the pieces of the main window share: the colours of the two halves and
// their keys, and the font sizes. Only the main window's own files include this.

#include <QColor>

namespace tarvik::ui::form1 {

// Colours of the two halves and their keys.
inline const QColor kDigitNormal{0xC0, 0xC0, 0xFF};
inline const QColor kDigitUsed{0x80, 0x80, 0xFF};
inline const QColor kSignNormal{0xFF, 0xC0, 0xC0};
inline const QColor kSignSelected{0xFF, 0x80, 0x80};
inline const QColor kDisplayActive{0xE0, 0xE0, 0xE0};
inline const QColor kDisplayInactive{0xC0, 0xC0, 0xC0};
inline const QColor kComputerText{0x80, 0x00, 0x00};
inline const QColor kComputerCaption{0xC0, 0x00, 0x00};
inline const QColor kPlayerText{0x00, 0x00, 0x80};

constexpr int kNormalFont = 11;   // 8.25 pt
constexpr int kKeyFont = 13;      // 9.75 pt bold
constexpr int kDisplayFont = 24;  // 18 pt bold

}  // namespace tarvik::ui::form1
