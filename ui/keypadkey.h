#pragma once
// What a key press means on the numeric keypad, whatever the keyboard layout makes
// the keypad send: the keypad's own keys by their modifier or, where the layout
// gives them a plain character instead, by where they sit on the keyboard.

#include <QChar>
#include <QStringView>
#include <Qt>

class QKeyEvent;

namespace tarvik::ui {

enum class KeypadKeyKind { None, Digit, Decimal, Plus, Minus };

struct KeypadKey {
    KeypadKeyKind kind = KeypadKeyKind::None;
    int digit = -1;  // 0..9 for a digit, -1 otherwise

    friend bool operator==(const KeypadKey &, const KeypadKey &) = default;
};

// `key`, `modifiers`, `scanCode` and `text` as a QKeyEvent reports them; the scan code
// is the X keycode (evdev) on X11 and Wayland, and 0 where it is unknown. Keys of the
// main keyboard are never keypad keys, whatever they type.
KeypadKey classifyKeypadKey(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, QStringView text);
KeypadKey classifyKeypadKey(const QKeyEvent &event);

}  // namespace tarvik::ui
