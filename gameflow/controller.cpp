#include "gameflow/controller.h"

#include <string>
#include <utility>

namespace tarvik::gameflow {

Controller::Controller(FrontEnd &frontEnd, RandomSource &random) : frontEnd_(frontEnd), random_(random) {}

Controller::~Controller()
{
    if (gameUnderWay())
        report(Ending::Abandoned);
}

// ---- actions -------------------------------------------------------------

void Controller::startgame()
{
    if (inStep_) {
        newGameRequested_ = true;
        return;
    }
    runStep([this] { beginGame(); });
}

void Controller::confirmNumber(std::string_view entryText)
{
    if (inStep_ || (phase_ != Phase::FirstNumber && phase_ != Phase::NextNumber))
        return;
    runStep([this, entryText] { judge(entryText); });
}

void Controller::confirmSigns(int plusSelected, int minusSelected)
{
    if (inStep_ || phase_ != Phase::Answer)
        return;
    runStep([this, plusSelected, minusSelected] { record(plusSelected, minusSelected); });
}

void Controller::playAgain()
{
    if (phase_ == Phase::GameOver)
        startgame();
}

void Controller::inconsistentAcknowledged()
{
    if (phase_ == Phase::Inconsistent)
        startgame();
}

// ---- stepping ------------------------------------------------------------

template <typename Body>
void Controller::runStep(Body &&body)
{
    inStep_ = true;
    std::forward<Body>(body)();
    // Whatever arrived during the step runs now, one after another: a new game
    // first (it makes any deferred step stale), then a deferred step.
    for (;;) {
        if (newGameRequested_) {
            newGameRequested_ = false;
            deferredStep_ = nullptr;
            beginGame();
        } else if (deferredStep_ != nullptr) {
            const Step step = std::exchange(deferredStep_, nullptr);
            if (deferredTicket_ == *ticket_ && phase_ == Phase::Thinking)
                (this->*step)();
        } else {
            break;
        }
    }
    inStep_ = false;
}

void Controller::schedule(Step step)
{
    const unsigned ticket = ++*ticket_;
    std::weak_ptr<unsigned> alive = ticket_;
    frontEnd_.runWhenShown([this, alive, ticket, step] {
        if (alive.expired())
            return;
        runScheduled(ticket, step);
    });
}

void Controller::runScheduled(unsigned ticket, Step step)
{
    if (ticket != *ticket_ || phase_ != Phase::Thinking)
        return;
    if (inStep_) {
        deferredStep_ = step;
        deferredTicket_ = ticket;
        return;
    }
    runStep([this, step] { (this->*step)(); });
}

// ---- the course of a game -------------------------------------------------

void Controller::beginGame()
{
    if (gameUnderWay())
        report(Ending::Abandoned);
    ++*ticket_;  // steps scheduled for the abandoned game do nothing
    deferredStep_ = nullptr;
    phase_ = Phase::NoGame;

    frontEnd_.resetWindow();
    frontEnd_.setKeypads(Keypads::Off);
    frontEnd_.setStatus(Status::None);

    state_ = GameState{};
    engine_.newGame();
    random_.reseed();
    // The pool is in ascending order right after newGame; the secret stays in it,
    // since the pool is the computer's set of candidates for the player's number.
    state_.secretNumber = engine_.poolEntry(engine::uniformIndex(random_, engine::kNumberCount)).text();

    frontEnd_.setKeypads(Keypads::Digits);
    phase_ = Phase::FirstNumber;
    if (observer_ != nullptr)
        observer_->gameStarted();
}

void Controller::judge(std::string_view entryText)
{
    if (entryText.size() < 4)
        return;  // an unfinished entry is ignored without a word
    if (!engine::Candidate::parse(entryText))
        return;  // the keypad never lets such an entry through
    const std::string entry(entryText);
    for (int i = 0; i < state_.playerTurn; ++i) {
        if (state_.playerGuesses[static_cast<std::size_t>(i)] == entry) {
            frontEnd_.showRepeatedNumber();
            return;
        }
    }

    const Judgement signs = judgeNumber(entry, state_.secretNumber);
    state_.playerGuesses.push_back(entry);
    state_.playerPlus.push_back(signs.plus);
    state_.playerMinus.push_back(signs.minus);
    frontEnd_.printHistoryLine(Panel::Player, {std::string(entry), signs.plus, signs.minus});
    state_.playerFoundSecret = signs.plus == 4;
    ++state_.playerTurn;

    frontEnd_.clearEntry();
    frontEnd_.setKeypads(Keypads::Signs);

    if (phase_ == Phase::FirstNumber) {
        makeguess();
        return;
    }
    engine_.nextTurn(random_);
    frontEnd_.setStatus(Status::Thinking);
    phase_ = Phase::Thinking;
    schedule(&Controller::think);
}

void Controller::makeguess()
{
    const engine::Candidate guess = engine_.chooseGuess(random_, state_.playerFoundSecret);
    frontEnd_.beep();
    frontEnd_.showComputerGuess(guess.text());
    frontEnd_.setKeypads(Keypads::Answer);
    phase_ = Phase::Answer;
}

void Controller::think()
{
    const engine::Analysis analysis = engine_.think();
    switch (analysis.verdict) {
    case engine::Verdict::Inconsistent:
        badanswers();
        return;
    case engine::Verdict::Deduced: {
        frontEnd_.setStatus(Status::None);
        frontEnd_.showComputerGuess(analysis.deduced.text());
        const bool sameRound = state_.playerTurn == engine_.computerTurn() + 1;
        endGame(sameRound && state_.playerFoundSecret ? Outcome::Draw : Outcome::Lost, engine_.computerTurn() + 1,
                true);
        return;
    }
    case engine::Verdict::GoOn:
        break;
    }
    // One more pass of the event loop before the guess is shown: input that queued
    // up during the analysis is handled while the phase still ignores it.
    schedule(&Controller::finishThinking);
}

void Controller::finishThinking()
{
    frontEnd_.setStatus(Status::None);
    makeguess();
}

void Controller::record(int plus, int minus)
{
    // Range first: the counts come from outside and must not overflow a sum.
    if (plus < 0 || plus > 4 || minus < 0 || minus > 4 || !engine::isPossibleAnswer(plus, minus))
        return;  // impossible answers are ignored; the selection stays

    engine_.recordAnswer(engine::signCodeOf(plus, minus));
    const std::string guessText = engine_.guess(engine_.computerTurn()).text();
    frontEnd_.printHistoryLine(Panel::Computer, {std::string(guessText), plus, minus});
    frontEnd_.showComputerGuess(std::string());

    if (plus == 4) {
        endGame(state_.playerFoundSecret ? Outcome::Draw : Outcome::Lost, engine_.computerTurn() + 1, false);
        return;
    }
    if (state_.playerFoundSecret) {
        // The computer's last chance missed: the player wins if the answers hold.
        if (engine_.answersHold())
            endGame(Outcome::Won, 0, false);
        else
            badanswers();
        return;
    }

    frontEnd_.setKeypads(Keypads::Digits);
    phase_ = Phase::NextNumber;
}

void Controller::endGame(Outcome outcome, int computerFoundOn, bool deduced)
{
    phase_ = Phase::GameOver;
    // Recorded before the dialog opens: a front end may run its own event loop there.
    report(outcome == Outcome::Won    ? Ending::Won
           : outcome == Outcome::Draw ? Ending::Draw
                                      : Ending::Lost,
           computerFoundOn, deduced);
    // Nothing on the main window changes the game while its outcome is shown.
    frontEnd_.setKeypads(Keypads::Off);
    frontEnd_.showOutcome(outcome, state_.secretNumber);
    frontEnd_.beep();
}

void Controller::badanswers()
{
    phase_ = Phase::Inconsistent;
    report(Ending::Inconsistent);
    // The message stands over the sign keypad; no answer is asked for any more.
    frontEnd_.setKeypads(Keypads::Signs);
    frontEnd_.showInconsistentAnswers();
}

// Between the first confirmed number and the game's end.
bool Controller::gameUnderWay() const
{
    return phase_ == Phase::Answer || phase_ == Phase::NextNumber || phase_ == Phase::Thinking;
}

void Controller::report(Ending ending, int computerFoundOn, bool deduced)
{
    if (observer_ == nullptr)
        return;
    GameReport game;
    game.ending = ending;
    game.rounds = state_.playerTurn;
    for (std::size_t i = 0; i < state_.playerPlus.size(); ++i) {
        if (state_.playerPlus[i] == 4) {
            game.playerFoundOn = int(i) + 1;
            break;
        }
    }
    game.computerFoundOn = computerFoundOn;
    game.computerDeduced = deduced;
    observer_->gameEnded(game);
}

}  // namespace tarvik::gameflow
