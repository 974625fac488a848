#pragma once
// The figures of a player's games, all computed here: front ends only show them.

#include "stats/record.h"

#include <array>
#include <vector>

namespace tarvik::stats {

// Guesses 1 to 10; a game that took more counts in the last bar.
inline constexpr int kBars = 10;

struct SideFigures {
    int found = 0;             // games in which this side found the other's number
    double meanGuesses = 0.0;  // over those games; 0 when there is none
    std::array<int, kBars> bars{};
};

// A run of games with the same ending at the end of the list. Only wins, draws and
// losses make a run: an abandoned game or inconsistent answers end it, so leaving a
// game never saves a winning streak and a mistaken answer never extends a losing one.
struct Streak {
    Ending ending = Ending::Won;
    int length = 0;  // 0: no streak
};

struct Summary {
    int played = 0;  // every game recorded, abandoned ones too
    int won = 0;
    int drawn = 0;
    int lost = 0;
    int inconsistent = 0;
    int abandoned = 0;
    int wonShare = 0;  // percent of the games played, rounded
    int drawnShare = 0;
    int lostShare = 0;
    Streak current;
    int bestWinningStreak = 0;
    SideFigures player;    // how many numbers the player needed for the computer's
    SideFigures computer;  // how many guesses the computer needed for the player's
    int unreadable = 0;    // lines of the file that were left out
    int newer = 0;
};

// Games are added in the order they ended.
class SummaryBuilder {
public:
    void add(const GameRecord &game);
    Summary summary() const;
    void setSkipped(int unreadable, int newer);

private:
    Summary counts_;
    int winRun_ = 0;
    long long playerGuesses_ = 0;
    long long computerGuesses_ = 0;
};

Summary summarize(const std::vector<GameRecord> &games);

// part / whole in percent, rounded half up; 0 of nothing is 0.
int percentOf(int part, int whole);

}  // namespace tarvik::stats
