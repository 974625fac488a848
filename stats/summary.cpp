/*
 * Folds game records one at a time into running counts and totals, and works out percentages and
 * means only when a summary is asked for. The totals of guesses stay whole numbers beside the
 * counts, so no rounding builds up between games. Asking for a summary fills in a copy, so more
 * games can be added afterwards. Only the streaks depend on the order of the games.
 */
#include "stats/summary.h"

#include <algorithm>

namespace tarvik::stats {

namespace {

void count(SideFigures &side, long long &total, int foundOn)
{
    // Zero or less means this side never found the number; returning here also keeps the bar index
    // from going negative.
    if (foundOn <= 0)
        return;
    ++side.found;
    total += foundOn;
    // Found on guess 3 goes to index 2; guess 12 is cut to 10 and goes to index 9.
    ++side.bars[std::size_t(std::min(foundOn, kBars) - 1)];
}

}  // namespace

int percentOf(int part, int whole)
{
    if (whole <= 0)
        return 0;
    // Adding half the divisor rounds half up: 1 of 8 gives 208 / 16 = 13. The LL factors keep
    // large counts from overflowing int.
    return int((200LL * part + whole) / (2LL * whole));
}

void SummaryBuilder::add(const GameRecord &game)
{
    Summary &s = counts_;
    ++s.played;
    switch (game.ending) {
    case Ending::Won:
        ++s.won;
        break;
    case Ending::Draw:
        ++s.drawn;
        break;
    case Ending::Lost:
        ++s.lost;
        break;
    case Ending::Inconsistent:
        ++s.inconsistent;
        break;
    case Ending::Abandoned:
        ++s.abandoned;
        break;
    }

    const bool makesRun = game.ending == Ending::Won || game.ending == Ending::Draw || game.ending == Ending::Lost;
    if (!makesRun)
        s.current = Streak{};
    else if (s.current.length > 0 && s.current.ending == game.ending)
        ++s.current.length;
    else
        s.current = Streak{game.ending, 1};
    // Kept apart from the current streak, which also follows draws and losses.
    winRun_ = game.ending == Ending::Won ? winRun_ + 1 : 0;
    s.bestWinningStreak = std::max(s.bestWinningStreak, winRun_);

    count(s.player, playerGuesses_, game.playerFoundOn);
    count(s.computer, computerGuesses_, game.computerFoundOn);
}

void SummaryBuilder::setSkipped(int unreadable, int newer)
{
    counts_.unreadable = unreadable;
    counts_.newer = newer;
}

Summary SummaryBuilder::summary() const
{
    Summary s = counts_;
    s.wonShare = percentOf(s.won, s.played);
    s.drawnShare = percentOf(s.drawn, s.played);
    s.lostShare = percentOf(s.lost, s.played);
    if (s.player.found > 0)
        s.player.meanGuesses = double(playerGuesses_) / s.player.found;
    if (s.computer.found > 0)
        s.computer.meanGuesses = double(computerGuesses_) / s.computer.found;
    return s;
}

Summary summarize(const std::vector<GameRecord> &games)
{
    SummaryBuilder builder;
    for (const GameRecord &game : games)
        builder.add(game);
    return builder.summary();
}

}  // namespace tarvik::stats
