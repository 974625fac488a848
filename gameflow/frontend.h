#pragma once
// What the game asks of the windows. The game flow owns this interface and the
// windows implement it; every visible effect of a step is asked for here, at that
// step, so the windows never decide when it happens.

#include <functional>
#include <string>

namespace tarvik::gameflow {

enum class Panel {
    Computer,  // "My progress": the computer's guesses and the player's answers
    Player,    // "Your progress": the player's numbers and their signs
};

enum class Outcome { Lost, Won, Draw };

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Empties both displays and both progress panels (the window's load state).
    virtual void resetWindow() = 0;
    // Adds one history line (it already ends without a line break) under the panel.
    virtual void printHistoryLine(Panel panel, const std::string &line) = 0;
    // Shows the computer's guess in "My guess is"; an empty text empties it.
    virtual void showComputerGuess(const std::string &text) = 0;
    // Empties the "Your guess is" display.
    virtual void clearEntry() = 0;
    virtual void setStatus(const std::string &text) = 0;
    // Enables the keypads and lightens the display of each side that is on.
    virtual void setKeypads(bool digitKeypadOn, bool signKeypadOn) = 0;
    // True while the keyboard drives the digit keypad, false for the sign keypad.
    virtual void setNumberEntryMode(bool numberEntryMode) = 0;
    // All ten digit keys back to their normal colour.
    virtual void resetDigitKeys() = 0;
    // All ten sign keys back to their normal colour.
    virtual void resetSignKeys() = 0;
    // Both sign selections back to 0, without highlighting anything.
    virtual void resetSignSelection() = 0;
    // Highlights "0 +" and "0 -", matching selections of 0.
    virtual void highlightZeroSigns() = 0;
    // Numeric-keypad plus and minus press counters back to 0.
    virtual void resetKeyCounters() = 0;
    virtual void focusConfirmSigns() = 0;

    // Opens the outcome's dialog, not modal. `caption` is the lost dialog's caption.
    virtual void showOutcome(Outcome outcome, const std::string &caption) = 0;
    // A message box titled with the program's name and an OK button.
    virtual void showRepeatedNumber(const std::string &text) = 0;
    // As above, modal; when the player closes it the window calls
    // Controller::inconsistentAcknowledged().
    virtual void showInconsistentAnswers(const std::string &text) = 0;
    virtual void beep() = 0;
    // Runs `step` from the event loop once the status text is on the screen.
    virtual void runWhenShown(std::function<void()> step) = 0;
};

}  // namespace tarvik::gameflow
