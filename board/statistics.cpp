#include "board/statistics.h"

#include "board/texts.h"

#include <charconv>
#include <cstdio>

namespace tarvik::board {

namespace {

std::string number(int n)
{
    return std::to_string(n);
}

// Right-aligned in `width` characters.
std::string column(const std::string &s, std::size_t width)
{
    std::string out(width > s.size() ? width - s.size() : 0, ' ');
    out += s;
    return out;
}

}  // namespace

std::string streakText(const stats::Streak &streak)
{
    if (streak.length == 0)
        return std::string(text(TextId::StatisticsNoStreak));
    switch (streak.ending) {
    case stats::Ending::Won:
        return plural(TextId::StatisticsWins, streak.length);
    case stats::Ending::Draw:
        return plural(TextId::StatisticsDraws, streak.length);
    default:
        return plural(TextId::StatisticsLosses, streak.length);
    }
}

std::string meanText(const stats::SideFigures &side)
{
    if (side.found == 0)
        return std::string(text(TextId::StatisticsNoMean));
    // Whatever the locale: the rest of the text is not translated either.
    char digits[32];
#if !defined(__EMSCRIPTEN__)
    const auto result = std::to_chars(digits, digits + sizeof digits, side.meanGuesses, std::chars_format::fixed, 1);
    return std::string(digits, result.ptr);
#else
    // The browser build's C++ library has no floating-point to_chars: printf rounds the
    // same way, and in the browser it knows no locale but "C".
    std::snprintf(digits, sizeof digits, "%.1f", side.meanGuesses);
    return digits;
#endif
}

std::vector<std::string> figureLines(const stats::Summary &s)
{
    return {
        fill(TextId::StatisticsPlayed, {number(s.played)}),
        fill(TextId::StatisticsWon, {number(s.won), number(s.wonShare)}),
        fill(TextId::StatisticsDrawn, {number(s.drawn), number(s.drawnShare)}),
        fill(TextId::StatisticsLost, {number(s.lost), number(s.lostShare)}),
        fill(TextId::StatisticsInconsistent, {number(s.inconsistent)}),
        fill(TextId::StatisticsAbandoned, {number(s.abandoned)}),
        fill(TextId::StatisticsCurrentStreak, {streakText(s.current)}),
        fill(TextId::StatisticsBestStreak, {number(s.bestWinningStreak)}),
        fill(TextId::StatisticsPlayerMean, {meanText(s.player)}),
        fill(TextId::StatisticsComputerMean, {meanText(s.computer)}),
    };
}

std::string barLabel(int bar)
{
    std::string label = number(bar + 1);
    if (bar == stats::kBars - 1)
        label.push_back('+');
    return label;
}

std::string chartRowName(const stats::Summary &s, int bar)
{
    const auto i = std::size_t(bar);
    return fill(TextId::StatisticsChartRow, {barLabel(bar), number(s.computer.bars[i]), number(s.player.bars[i])});
}

std::string statisticsText(const stats::Summary &s)
{
    std::string out;
    for (const std::string &line : figureLines(s))
        out.append(line).push_back('\n');
    out += '\n';
    out.append(text(TextId::StatisticsChartTitle)).push_back('\n');
    out.append(text(TextId::StatisticsChartHeader)).push_back('\n');
    for (int bar = 0; bar < stats::kBars; ++bar) {
        const auto i = std::size_t(bar);
        out.append(column(barLabel(bar), 7)).append(column(number(s.computer.bars[i]), 7));
        out.append(column(number(s.player.bars[i]), 7)).push_back('\n');
    }
    if (s.unreadable > 0 || s.newer > 0)
        out += '\n';
    if (s.unreadable > 0)
        out.append(fill(TextId::StatisticsUnreadable, {number(s.unreadable)})).push_back('\n');
    if (s.newer > 0)
        out.append(fill(TextId::StatisticsNewer, {number(s.newer)})).push_back('\n');
    return out;
}

std::string problemText(const stats::Problem &problem)
{
    switch (problem.kind) {
    case stats::Problem::Kind::NoPlace:
        return fill(TextId::StatisticsNoPlace, {problem.reason});
    case stats::Problem::Kind::Read:
        return fill(TextId::StatisticsCannotRead, {problem.path, problem.reason});
    case stats::Problem::Kind::Write:
        return fill(TextId::StatisticsCannotWrite, {problem.path, problem.reason});
    case stats::Problem::Kind::Move:
        return fill(TextId::StatisticsCannotMove, {problem.path, problem.reason});
    }
    return problem.reason;
}

}  // namespace tarvik::board
