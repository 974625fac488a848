#pragma once
// What the soak test checks after every event of its player: what a player relies
// on, read from the window's controls, the game's state and the engine's record.

#include "soakwindow.h"

#include "engine/candidate.h"
#include "gameflow/controller.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <set>

namespace tarvik::soak {

class SoakChecks {
public:
    // `gameStarted` runs whenever a new game is seen and returns the number the
    // player answers for in it.
    SoakChecks(SoakWindow &window, std::function<engine::Candidate()> gameStarted)
        : w_(window), gameStarted_(std::move(gameStarted))
    {
    }

    // After every event, and once before the first.
    void check(const Event &event);

    long endings(Ending ending) const { return endingCount_[static_cast<int>(ending)]; }
    long abandoned() const { return abandoned_; }

private:
    // One game as the player sees it.
    struct Game {
        engine::Candidate mySecret;  // the number the player answers for
        Ending ending = Ending::None;
        std::set<QString> computerGuesses;
    };

    void checkEntry();
    void checkKeypads(gameflow::Phase phase);
    void checkPanels();
    void checkComputerGuesses(gameflow::Phase phase);
    void checkGameCourse(gameflow::Phase phase);
    void recordEnding(Ending ending);
    void startTracking();

    SoakWindow &w_;
    std::function<engine::Candidate()> gameStarted_;
    Event event_;  // the event being checked

    std::optional<Game> game_;
    gameflow::Phase lastPhase_ = gameflow::Phase::NoGame;
    int lastAnswered_ = 0;
    QStringList frozenPlayerLines_, frozenComputerLines_;
    QString frozenGuess_;
    long abandoned_ = 0;
    std::array<long, 5> endingCount_{};
};

}  // namespace tarvik::soak
