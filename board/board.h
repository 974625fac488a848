#pragma once
// The main window's rules, for every front end: what each control shows, which keys
// are on and marked, the entry and the answer being given, where the focus goes
// after each action, the news a screen reader speaks, and what a click or a key
// means. The board is the game flow's front end and the screen's source of truth;
// the screen only draws it and sends input back.

#include "board/input.h"
#include "board/screen.h"
#include "gameflow/controller.h"
#include "gameflow/frontend.h"
#include "stats/recorder.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik::board {

class Board final : private gameflow::FrontEnd {
public:
    // Plays with a generator reseeded from the clock at every new game.
    explicit Board(Screen &screen);
    // Plays with `random`, which must outlive the board (tests script it).
    Board(Screen &screen, gameflow::RandomSource &random);
    ~Board() override;
    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;

    // Draws the whole window once, as it is before the first game.
    void start();

    // A click, a menu command or a small window's key.
    void act(Intent intent);
    // A key pressed in the main window, before the focused control sees it. Enter
    // presses the focused key (its click intent) and, when no key has the focus,
    // confirms what the keyboard drives; a key the board does not know does nothing.
    KeyResult key(const Key &key);

    const View &view() const { return view_; }
    const gameflow::Controller &controller() const { return *controller_; }
    // Who keeps the record of each game and the statistics; it must outlive the board.
    void setRecorder(stats::Recorder *recorder);

private:
    Board(Screen &screen, std::unique_ptr<gameflow::RandomSource> own, gameflow::RandomSource *random);

    // gameflow::FrontEnd
    void resetWindow() override;
    void printHistoryLine(gameflow::Panel panel, const gameflow::HistoryEntry &entry) override;
    void showComputerGuess(const std::string &text) override;
    void clearEntry() override;
    void setStatus(gameflow::Status status) override;
    void setKeypads(gameflow::Keypads keypads) override;
    void showOutcome(gameflow::Outcome outcome, std::string_view computerNumber) override;
    void showRepeatedNumber() override;
    void showInconsistentAnswers() override;
    void beep() override;
    void runWhenShown(std::function<void()> step) override;

    // Both displays and panels empty, no digit used, both keypads off.
    void clearWindow();
    // Enables the keys of the keypad that is on and lightens its display.
    void switchKeypads();
    // Appends the digit if the entry rule lets it follow; true if it did.
    bool appendDigit(int digit);
    void unmarkDigit(int digit);
    void unmarkDigits();
    // Lights the selected key of the plus (minus) column, and only that one.
    void lightPlusSelection();
    void lightMinusSelection();
    void unlightSignKeys();

    void dispatch(Intent intent);
    void pressEnter();
    void openWindow(WindowModel window);
    void closeOutcomes();
    void windowClosed(WindowId id);
    void openStatistics();
    void resetStatistics();

    void digitClicked(int digit);
    void deleteClicked();
    void clearAllClicked();
    void plusClicked(int count);
    void minusClicked(int count);
    void confirmNumberClicked();
    void confirmSignsClicked();
    void messageClosed();
    void keypadKey(const Key &key);

    // Control state, remembering what changed for the next refresh.
    ControlState &edit(ControlId id, Property what);
    void setText(ControlId id, std::string text);
    void setMarked(ControlId id, bool marked);
    void setEnabled(ControlId id, bool enabled);
    void moveFocus(ControlId id) { focus_ = id; }

    // News for a screen reader: told once the event loop is back and no step of the
    // game is pending, as one message; later news on a topic replaces what is not
    // told yet.
    void tell(std::string_view topic, std::string news);
    void tellEntry();
    void tellAnswer();
    // The pending news as one message (empty when there is none), no longer pending.
    std::string takePending();
    void tellPending();
    void scheduleNews();
    // What every entry point ends with: the screen redrawn, the news told.
    void endOfPass();
    void flushScreen();
    template <typename Body>
    void pass(Body &&body);

    Screen &screen_;
    std::unique_ptr<gameflow::RandomSource> ownRandom_;
    stats::Recorder *recorder_ = nullptr;
    std::string statisticsNote_;  // where the last reset put the file, or why it could not
    std::unique_ptr<gameflow::Controller> controller_;

    View view_;
    Changes changed_;
    ControlId focus_ = ControlId::None;

    // The keyboard drives the digit keypad while it is on, else the sign keypad.
    bool digitKeypadOn_ = false;
    bool signKeypadOn_ = false;
    int plusSelected_ = 0;   // 0..4
    int minusSelected_ = 0;  // 0..4
    int plusKeyCount_ = 0;   // numeric-keypad presses; held at 5 once past 4
    int minusKeyCount_ = 0;

    std::vector<std::pair<std::string, std::string>> pending_;  // topic, news
    bool newsScheduled_ = false;
    bool stepPending_ = false;  // "Thinking..." is shown and its step has not run yet
    int depth_ = 0;             // entry points running, one inside another
    bool ending_ = false;
    bool repeatedShown_ = false;  // the repeated-number message is open
};

// A history line as a panel shows it: 6241 with 1 plus and 2 minus as " 6241 + -
// -" (the classic form: the pluses joined, each minus after a space).
std::string historyLine(const gameflow::HistoryEntry &entry);
// ... and as it is spoken: "6241, 1 plus, 2 minus"; "6241, no signs".
std::string spokenHistoryLine(const gameflow::HistoryEntry &entry);

}  // namespace tarvik::board
