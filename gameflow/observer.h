#pragma once
// What a game's course reports to whoever keeps its record: that a game began, and
// how it ended. Called at the step where it happens, once per game.

namespace tarvik::gameflow {

enum class Ending {
    Lost,
    Won,
    Draw,
    Inconsistent,  // the player's answers fit no number
    Abandoned,     // left for a new game or the end of the program after the first number
};

struct GameReport {
    Ending ending = Ending::Abandoned;
    int rounds = 0;                // numbers the player confirmed
    int playerFoundOn = 0;         // 1-based number on which the player found the secret; 0: never
    int computerFoundOn = 0;       // 1-based guess on which the computer found the player's number; 0: never
    bool computerDeduced = false;  // that guess was deduced as the one number left, never shown as a guess
};

class GameObserver {
public:
    virtual ~GameObserver() = default;
    // Game > New or YES: a game begins (it is reported only once a number is confirmed).
    virtual void gameStarted() = 0;
    virtual void gameEnded(const GameReport &report) = 0;
};

}  // namespace tarvik::gameflow
