#pragma once
// One game's course as explicit phases. Each action is accepted only in its phase
// and ignored otherwise; every step returns to the event loop.

#include "engine/codebreaker.h"
#include "gameflow/frontend.h"
#include "gameflow/gamestate.h"
#include "gameflow/observer.h"
#include "gameflow/random.h"

#include <memory>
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
    Controller(FrontEnd &frontEnd, RandomSource &random);
    Controller(const Controller &) = delete;
    Controller &operator=(const Controller &) = delete;
    // A game under way when the controller goes (the program ends) is abandoned.
    ~Controller();

    // Who hears of each game's start and end; none by default.
    void setObserver(GameObserver *observer) { observer_ = observer; }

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
    using Step = void (Controller::*)();

    // Runs one step of the game and then whatever it deferred. A front-end call
    // that spins its own event loop (or runs a step at once) may call back into
    // the controller; such calls never cut into the step that is running.
    template <typename Body>
    void runStep(Body &&body);
    // Hands `step` to the front end; it runs once the screen shows the status,
    // and only if nothing newer was scheduled or started in the meantime.
    void schedule(Step step);
    void runScheduled(unsigned ticket, Step step);

    void beginGame();
    void judge(std::string_view entryText);
    void record(int plus, int minus);
    void makeguess();
    void think();
    void finishThinking();
    void endGame(Outcome outcome, int computerFoundOn, bool deduced);
    void badanswers();
    void report(Ending ending, int computerFoundOn = 0, bool deduced = false);
    bool gameUnderWay() const;

    FrontEnd &frontEnd_;
    RandomSource &random_;
    engine::Codebreaker engine_;
    GameState state_;
    Phase phase_ = Phase::NoGame;
    GameObserver *observer_ = nullptr;

    // Bumped by every new game and every scheduled step; a step runs only while
    // its ticket is the newest. Shared so that a step outliving the controller
    // sees that and does nothing.
    std::shared_ptr<unsigned> ticket_ = std::make_shared<unsigned>(0);
    bool inStep_ = false;
    bool newGameRequested_ = false;  // asked for while a step was running
    Step deferredStep_ = nullptr;    // a scheduled step the front end ran during a step
    unsigned deferredTicket_ = 0;
};

}  // namespace tarvik::gameflow
