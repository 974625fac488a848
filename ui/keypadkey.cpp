#include "ui/keypadkey.h"

#include <QKeyEvent>

#include <algorithm>
#include <initializer_list>

namespace tarvik::ui {

namespace {

// X keycodes (evdev) of the keypad's block: 79-81 keys 7-9, 82 minus, 83-85 keys 4-6,
// 86 plus, 87-89 keys 1-3, 90 key 0, 91 the decimal key. Layouts that put a plain
// character on one of these keys (a period, a momayyez, an Arabic-Indic digit, the
// minus sign U+2212) drop the keypad modifier; the keycode still says where it is.
// Other systems mark these keys with the modifier, and no key of their main keyboard
// has one of these codes with a digit, sign or separator on it.
constexpr quint32 kFirstKeypadScanCode = 79;
constexpr quint32 kLastKeypadScanCode = 91;

bool isOneOf(char32_t c, std::initializer_list<char32_t> set)
{
    return std::find(set.begin(), set.end(), c) != set.end();
}

// What keypads put on the decimal key: "." and "," (also as KP_Decimal and
// KP_Separator), the Arabic decimal and thousands separators, the decimal key symbol.
bool isDecimalSeparator(char32_t c)
{
    return isOneOf(c, {U'.', U',', U'\u066B', U'\u066C', U'\u2396'});
}

bool isPlusSign(char32_t c)
{
    return isOneOf(c, {U'+', U'\uFF0B', U'\uFE62', U'\u2795'});
}

// The hyphen-minus, the minus sign U+2212 and their small, full-width and heavy forms.
bool isMinusSign(char32_t c)
{
    return isOneOf(c, {U'-', U'\u2212', U'\uFE63', U'\uFF0D', U'\u2796'});
}

// The one character the key stands for: its text, or the key code when the event
// carries no text (a synthetic event, or Ctrl held).
char32_t characterOf(int key, QStringView text)
{
    if (!text.isEmpty()) {
        const QList<uint> ucs4 = text.toUcs4();
        return ucs4.size() == 1 ? char32_t(ucs4.front()) : U'\0';
    }
    // Qt's codes of special keys (Enter, Home, ...) start at 0x01000000.
    return key > 0 && key <= 0x10FFFF ? char32_t(key) : U'\0';
}

}  // namespace

KeypadKey classifyKeypadKey(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, QStringView text)
{
    const bool onKeypad =
        modifiers.testFlag(Qt::KeypadModifier) || (scanCode >= kFirstKeypadScanCode && scanCode <= kLastKeypadScanCode);
    if (!onKeypad)
        return {};
    const char32_t c = characterOf(key, text);
    // Any decimal digit (Arabic-Indic digits from a keypad too) types its value.
    if (QChar::category(c) == QChar::Number_DecimalDigit)
        return {KeypadKeyKind::Digit, QChar::digitValue(c)};
    if (isDecimalSeparator(c))
        return {KeypadKeyKind::Decimal};
    if (isPlusSign(c))
        return {KeypadKeyKind::Plus};
    if (isMinusSign(c))
        return {KeypadKeyKind::Minus};
    return {};
}

KeypadKey classifyKeypadKey(const QKeyEvent &event)
{
    return classifyKeypadKey(event.key(), event.modifiers(), event.nativeScanCode(), event.text());
}

}  // namespace tarvik::ui
