#pragma once
// The soak test's player: clicks and key presses on the real main window, mostly
// sensible (valid numbers, honest answers), sometimes not (slips, contradictions,
// repeats, keys of the wrong keypad, Game > New at any moment), all drawn from one
// seeded generator.

#include "soakwindow.h"

#include "engine/candidate.h"

#include <QString>

#include <optional>
#include <random>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

namespace tarvik::soak {

class SoakPlayer {
public:
    SoakPlayer(SoakWindow &window, std::mt19937 &random) : w_(window), random_(random) {}

    // One event: answers an open message or outcome, or acts on the main window.
    const Event &act();
    // Between two events: now and then input queued while the computer thinks,
    // mostly a run of the event loop.
    void pause();
    // A new game began: the player thinks of a number for it and drops old plans.
    engine::Candidate startGame();
    long queued() const { return queued_; }

private:
    // The player's number and manner for one game.
    struct Plan {
        engine::Candidate mySecret;
        bool sloppy = false;  // gives wrong and impossible answers now and then
    };

    void sensibleAction();
    void badAction();
    void typeNumber();
    void answerGuess();
    void answerOutcome(QDialog *dialog);
    void activate(QWidget *window);
    void clickKey(QPushButton *key);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void newGame();
    void queueInput();
    void settle();

    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    engine::Candidate anyNumber();

    SoakWindow &w_;
    std::mt19937 &random_;
    Event event_;
    std::optional<Plan> plan_;

    // The player's intentions for the current turn.
    QString plannedNumber_;
    std::optional<std::pair<int, int>> plannedAnswer_;
    int plannedFor_ = -1;  // computer turn the planned answer is for
    std::vector<Qt::Key> keypadAnswer_;

    long queued_ = 0;  // inputs delivered by the event loop, not counted as events
};

}  // namespace tarvik::soak
