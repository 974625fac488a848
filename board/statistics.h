#pragma once
// The statistics in words: each figure as the window shows it and a reader hears it,
// the whole summary as plain text for the command line, and what went wrong with the
// file. The figures themselves are the stats layer's.

#include "board/window.h"
#include "stats/store.h"
#include "stats/summary.h"

#include <string>
#include <vector>

namespace tarvik::board {

// "3 wins", "1 loss", "none".
std::string streakText(const stats::Streak &streak);
// "5.3", or "none yet" before the side has found a number.
std::string meanText(const stats::SideFigures &side);

// The figures, one line each: played, won, drawn, lost, inconsistent, abandoned, the
// current and best streaks, each side's mean.
std::vector<std::string> figureLines(const stats::Summary &summary);

// What a reader hears of one bar pair of the chart: "4 guesses: 12 of my games, 9 of yours".
// `bar` counts from 0; the last one counts games that needed more, too.
std::string chartRowName(const stats::Summary &summary, int bar);
std::string barLabel(int bar);  // "1" ... "9", "10+"

// The whole summary, lines and chart, as printed by --statistics.
std::string statisticsText(const stats::Summary &summary);

// "Cannot write PATH: REASON. ..." and the like.
std::string problemText(const stats::Problem &problem);

// The Statistics window: the figures, the chart (each side's bars, the computer's left
// in its red, the player's right in its blue, as the main window's halves are), `note`
// (what went wrong with the file, or where a reset put it) and the Reset and Close keys.
WindowModel statisticsWindow(const stats::Summary &summary, const std::string &note);
// Reset asks first.
WindowModel resetStatisticsWindow();

}  // namespace tarvik::board
