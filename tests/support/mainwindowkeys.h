#pragma once
// The main window as its tests find it: each control by its ControlId, under the
// object name the layout table gives it, and the colours the player sees on them.

#include "board/layout.h"

#include <QColor>
#include <QString>

#include <array>

namespace tarvik::testing {

using board::ControlId;

// The object name of the control's widget.
inline const char *controlName(ControlId id)
{
    return board::control(id).name.data();  // the table's names are literals, so end in a null
}
inline QString qControlName(ControlId id)
{
    return QString::fromLatin1(controlName(id));
}

// Digit keys by digit, sign keys by their count of signs.
inline const std::array<const char *, 10> kDigitKeyNames = [] {
    std::array<const char *, 10> names{};
    for (int digit = 0; digit < 10; ++digit)
        names[std::size_t(digit)] = controlName(board::digitKey(digit));
    return names;
}();
inline const std::array<const char *, 5> kPlusKeyNames = [] {
    std::array<const char *, 5> names{};
    for (int count = 0; count < 5; ++count)
        names[std::size_t(count)] = controlName(board::plusKey(count));
    return names;
}();
inline const std::array<const char *, 5> kMinusKeyNames = [] {
    std::array<const char *, 5> names{};
    for (int count = 0; count < 5; ++count)
        names[std::size_t(count)] = controlName(board::minusKey(count));
    return names;
}();
inline const char *const kDeleteKeyName = controlName(ControlId::Delete);   // "C"
inline const char *const kClearKeyName = controlName(ControlId::ClearAll);  // "CA"
inline const char *const kConfirmNumberName = controlName(ControlId::ConfirmNumber);
inline const char *const kConfirmSignsName = controlName(ControlId::ConfirmSigns);
inline constexpr int kKeyCount = 24;  // ten digits, ten signs, C, CA and the two confirming keys

// Keys and displays: normal, used or selected; displays lighter while their side is on.
inline const QColor kDigitNormal(0xC0, 0xC0, 0xFF);
inline const QColor kDigitUsed(0x80, 0x80, 0xFF);
inline const QColor kSignNormal(0xFF, 0xC0, 0xC0);
inline const QColor kSignSelected(0xFF, 0x80, 0x80);
inline const QColor kDisplayActive(0xE0, 0xE0, 0xE0);
inline const QColor kDisplayInactive(0xC0, 0xC0, 0xC0);

}  // namespace tarvik::testing
