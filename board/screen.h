#pragma once
// What the board asks of a front end, and what it tells it to show. A front end
// draws the main window's controls as the view says, opens the windows it is told
// to open, speaks the news, and sends the player's input back as intents
// (board/input.h); it decides nothing of the game or of the window.

#include "board/layout.h"
#include "board/window.h"
#include "gameflow/frontend.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tarvik::board {

// What one control of the main window shows.
struct ControlState {
    std::string text;                // a display's number, the status line
    std::vector<std::string> lines;  // a panel's history lines
    bool enabled = true;
    bool marked = false;  // a used digit, a selected sign
    bool active = false;  // a display whose side's keypad is on

    friend bool operator==(const ControlState &, const ControlState &) = default;
};

struct View {
    std::array<ControlState, kControlCount> controls;

    const ControlState &operator[](ControlId id) const { return controls[std::size_t(id)]; }
    ControlState &operator[](ControlId id) { return controls[std::size_t(id)]; }
};

// What changed of a control since the last refresh.
enum class Property { Text, Lines, Marked, Active, Enabled };

struct Change {
    ControlId id;
    Property what;
    friend bool operator==(const Change &, const Change &) = default;
};

// Each change once, in the order they happened, so that a screen reader hears of
// them in that order.
using Changes = std::vector<Change>;

// The face a control shows in its state: a marked key's lit colour, an active
// display's light grey.
Colour background(const Control &control, const ControlState &state);

class Screen {
public:
    virtual ~Screen() = default;

    // Redraws what `changed` lists, and only that, as `view` says, in that order;
    // then, when `focus` is not None, gives it the keyboard focus. Controls that go
    // off are disabled after the focus has moved, so the focus never falls on a key
    // on the way.
    virtual void refresh(const View &view, const Changes &changed, ControlId focus) = 0;
    // Which control of the main window has the focus; None when none has.
    virtual ControlId focusedControl() const = 0;
    // Speaks `news` as one notification, away from the focus.
    virtual void announce(const std::string &news) = 0;
    virtual void beep() = 0;

    // Opens the small window `window` describes, built from the model alone, in front
    // of the others and with the key focus; a window of that id that is open already
    // comes to the front as it is (a message box takes the new model's texts). Its keys send their intents to
    // Board::act; Escape sends `window.escape`; closed from its title bar it sends `window.closed`; its news is spoken
    // once it is active.
    virtual void openWindow(const WindowModel &window) = 0;
    // Closes the window of that id, if it is open, without sending anything.
    virtual void closeWindow(WindowId id) = 0;

    // Makes what the last refresh drew visible at once, then runs `step` from the
    // event loop (a queued repaint would come after the step).
    virtual void runWhenShown(std::function<void()> step) = 0;
    // Runs `task` from the event loop once the events waiting now are handled: the
    // news of keys pressed in one go is told as one message.
    virtual void later(std::function<void()> task) = 0;
    // Ends the program: every window closes, whatever the game is doing.
    virtual void quit() = 0;
};

}  // namespace tarvik::board
