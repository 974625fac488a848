#pragma once
// One game's course as explicit phases. Each action is accepted only in its phase
// and ignored otherwise; every step returns to the event loop.

#include "engine/codebreaker.h"
#include "engine/random.h"
#include "gameflow/frontend.h"
#include "gameflow/gamestate.h"

#include <string_view>

namespace tarvik::gameflow {

enum class Phase {
    NoGame,        // before the first Game > New
    FirstNumber,   // digit keypad: the player's first number
    Answer,        // sign keypad: the answer to the computer's guess
    NextNumber,    // digit keypad: the player's next number
    Thinking,      // the analysis is about to run; all input ignored
    GameOver,      // an outcome is shown; only Game > New and YES go on
    Inconsistent,  // the inconsistent-answers message is open
};

class Controller {
public:
    Controller(FrontEnd &frontEnd, engine::RandomSource &random);

    // Game > New, at any moment.
    void startgame();
    // Confirm Number with the text of the entry display.
    void confirmNumber(std::string_view entryText);
    // Confirm Signs with the selected counts.
    void confirmSigns(int plusSelected, int minusSelected);
    // YES in an outcome dialog.
    void playAgain();
    // The inconsistent-answers message was closed: a new game starts.
    void inconsistentAcknowledged();

    Phase phase() const { return phase_; }
    const GameState &state() const { return state_; }
    const engine::Codebreaker &engine() const { return engine_; }

private:
    FrontEnd &frontEnd_;
    engine::RandomSource &random_;
    engine::Codebreaker engine_;
    GameState state_;
    Phase phase_ = Phase::NoGame;
    unsigned gameNumber_ = 0;  // a step scheduled for an older game does nothing
};

}  // namespace tarvik::gameflow
