#pragma once
// The main window as its tests find it: the object names of its keys and the
// colours the player sees on them.

#include <QColor>

namespace tarvik::testing {

// Digit keys by digit, sign keys by their count of signs.
inline const char *const kDigitKeyNames[10] = {"Command10", "Command1", "Command2", "Command3", "Command4",
                                               "Command5",  "Command6", "Command7", "Command8", "Command9"};
inline const char *const kPlusKeyNames[5] = {"Command22", "Command13", "Command16", "Command18", "Command20"};
inline const char *const kMinusKeyNames[5] = {"Command21", "Command14", "Command15", "Command17", "Command19"};
inline const char *const kDeleteKeyName = "Command11";  // "C"
inline const char *const kClearKeyName = "Command24";   // "CA"
inline const char *const kConfirmNumberName = "Command12";
inline const char *const kConfirmSignsName = "Command23";
inline constexpr int kKeyCount = 24;  // Command1 .. Command24

// Keys and displays: normal, used or selected; displays lighter while their side is on.
inline const QColor kDigitNormal(0xC0, 0xC0, 0xFF);
inline const QColor kDigitUsed(0x80, 0x80, 0xFF);
inline const QColor kSignNormal(0xFF, 0xC0, 0xC0);
inline const QColor kSignSelected(0xFF, 0x80, 0x80);
inline const QColor kDisplayActive(0xE0, 0xE0, 0xE0);
inline const QColor kDisplayInactive(0xC0, 0xC0, 0xC0);

}  // namespace tarvik::testing
