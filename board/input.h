#pragma once
// The player's input as intents: what a click, a menu command or a key means,
// whatever front end it came from.

namespace tarvik::board {

enum class Action {
    None,      // nothing: a control that takes no click
    Digit,     // a digit key, value: the digit
    Delete,    // "C"
    ClearAll,  // "CA"
    ConfirmNumber,
    PlusKey,   // a plus key, value: its count of signs
    MinusKey,  // a minus key, value: its count
    ConfirmSigns,
    NewGame,
    Exit,
    Yes,
    No,
    Help,
    About,
    CloseWindow,      // a small window's key or Escape closes it, value: its WindowId
    WindowClosed,     // the player closed a small window from its title bar, value: its WindowId
    Statistics,       // Game > Statistics
    ResetStatistics,  // the Statistics window's Reset: asks first
    ConfirmReset,     // ... and the answer that resets
};

struct Intent {
    Action action = Action::None;
    int value = 0;
    friend constexpr bool operator==(const Intent &, const Intent &) = default;
};

// A key as the front end read it: the numeric keypad by what it means whatever
// the keyboard layout, the rest by what the game does with it.
enum class KeyKind {
    KeypadDigit,    // digit: 0..9
    KeypadDecimal,  // ".", "," or another separator
    KeypadPlus,
    KeypadMinus,
    MainRowDigit,  // the digits of the main row, which type nothing
    Enter,         // either keyboard's: presses the focused key, else confirms what the keypads drive
    Space,
    Other,  // Tab, letters, arrows ...
};

struct Key {
    KeyKind kind = KeyKind::Other;
    int digit = -1;
    bool autoRepeat = false;  // sent by the keyboard while the key is held
};

enum class KeyResult {
    PassOn,   // the toolkit's own handling follows (Space presses the focused key, Tab moves)
    Swallow,  // the board has acted on it (Enter) or drops it: nothing more may happen with it
};

// A held key is one press: a repeat of a key that presses, types or counts is
// no input at all, in any window. Other keys (Tab) may repeat.
constexpr bool isRepeatThatActs(const Key &key)
{
    return key.autoRepeat && key.kind != KeyKind::Other;
}

}  // namespace tarvik::board
