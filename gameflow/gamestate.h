#pragma once
// The player's side of a game; the computer's side lives in the engine.

#include <string>
#include <vector>

namespace tarvik::gameflow {

struct GameState {
    std::string secretNumber;               // the computer's secret, four characters
    int playerTurn = 0;                     // numbers the player has confirmed this game
    std::vector<std::string> playerGuesses; // by turn
    std::vector<int> playerPlus;            // by turn
    std::vector<int> playerMinus;           // by turn
    bool numberEntryMode = true;
    bool playerFoundSecret = false;
};

// " 1234 ++ - -": a space, the number, a space, one "+" per plus, " -" per minus.
std::string historyLine(std::string_view number, int plus, int minus);

}  // namespace tarvik::gameflow
