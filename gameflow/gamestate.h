#pragma once
// The player's side of a game; the computer's side lives in the engine.

#include <string>
#include <string_view>
#include <vector>

namespace tarvik::gameflow {

struct GameState {
    std::string secretNumber;                // the computer's secret, four characters
    int playerTurn = 0;                      // numbers the player has confirmed this game
    std::vector<std::string> playerGuesses;  // by turn; grows past ten if a game needs it
    std::vector<int> playerPlus;             // by turn
    std::vector<int> playerMinus;            // by turn
    bool playerFoundSecret = false;
};

// Whether `plus` and `minus` can answer a guess: at most four signs, and never
// three in place with the fourth elsewhere.
bool isPossibleAnswer(int plus, int minus);

struct Judgement {
    int plus = 0;
    int minus = 0;
};

// Judges an entry against the secret by text search: for each character of the
// entry, the first place where it occurs in the secret is either its own place
// (a plus), another place (a minus), or nowhere.
Judgement judgeNumber(std::string_view entryText, std::string_view secretNumber);

}  // namespace tarvik::gameflow
