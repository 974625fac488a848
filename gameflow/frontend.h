#pragma once
// What the game asks of the windows. The game flow owns this interface and the
// windows implement it; every visible effect of a step is asked for here, at that
// step, so the windows never decide when it happens.

#include <functional>
#include <string>
#include <string_view>

namespace tarvik::gameflow {

enum class Panel {
    Computer,  // "My progress": the computer's guesses and the player's answers
    Player,    // "Your progress": the player's numbers and their signs
};

enum class Outcome { Lost, Won, Draw };

// One line of a progress panel: a number and the signs it got.
struct HistoryEntry {
    std::string number;  // four digits
    int plus = 0;        // 0..4
    int minus = 0;       // 0..4
    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

// The status line: empty, or the computer is thinking.
enum class Status { None, Thinking };

// Which keypad takes the player's input; the other one is off.
enum class Keypads {
    Off,     // neither: no game yet, or an outcome is shown
    Digits,  // the player types a number
    Signs,   // the sign keypad, with no answer asked for (the computer thinks, or a message is open)
    Answer,  // the sign keypad, and the answer to the shown guess is awaited from "0 +" and "0 -"
};

// Only what the player sees and what the game decides; how the window shows it
// (key colours, selections, focus, the keyboard's mode) is the window's business.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Empties both displays and both progress panels; every key back to its normal colour.
    virtual void resetWindow() = 0;
    // Adds one history line under the panel: the number and its signs.
    virtual void printHistoryLine(Panel panel, const HistoryEntry &entry) = 0;
    // Shows the computer's guess in "My guess is"; an empty text empties it.
    virtual void showComputerGuess(const std::string &text) = 0;
    // Empties the "Your guess is" display: no digit is used any more.
    virtual void clearEntry() = 0;
    virtual void setStatus(Status status) = 0;
    // Switches the keypads; the display of the side that is on lightens.
    virtual void setKeypads(Keypads keypads) = 0;

    // Opens the outcome's dialog, not modal; the lost one names the computer's number.
    virtual void showOutcome(Outcome outcome, std::string_view computerNumber) = 0;
    // "You have tried that number before!"
    virtual void showRepeatedNumber() = 0;
    // "No valid number matches the information you gave!", modal; when the player
    // closes it the window calls Controller::inconsistentAcknowledged().
    virtual void showInconsistentAnswers() = 0;
    virtual void beep() = 0;
    // Runs `step` from the event loop once the status text is on the screen.
    virtual void runWhenShown(std::function<void()> step) = 0;
};

}  // namespace tarvik::gameflow
