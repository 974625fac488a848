/*
 * Puts a summary of played games into words, into a plain-text report and into window models. The
 * functions keep no state: each builds its result from its arguments and the text tables. The
 * report and the statistics window share figureLines and barLabel, so both show the same figures
 * and bar names. The window functions open nothing; they fill a WindowModel whose keys carry the
 * intents to send. Its focusOrder and defaultKey are indices into parts, so the order in which
 * parts are pushed matters.
 */
#include "board/statistics.h"

#include "board/texts.h"

#include <algorithm>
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
    // The sizes are unsigned, so a plain subtraction would wrap to a huge count when the text is
    // longer than the column. Such a text comes out whole and pushes the row wider; "12" in 7 gets
    // five spaces.
    std::string out(width > s.size() ? width - s.size() : 0, ' ');
    out += s;
    return out;
}

}  // namespace

std::string streakText(const stats::Streak &streak)
{
    // Tested before the ending, which is not looked at for a streak of length 0.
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
    // With no number found there is nothing to average, so meanGuesses is not read and a fixed
    // text stands in for it.
    if (side.found == 0)
        return std::string(text(TextId::StatisticsNoMean));
    // Whatever the locale: the rest of the text is not translated either.
    char digits[32];
#if !defined(__EMSCRIPTEN__)
    const auto result = std::to_chars(digits, digits + sizeof digits, side.meanGuesses, std::chars_format::fixed, 1);
    // to_chars writes no terminating null, so the string has to be cut at result.ptr.
    return std::string(digits, result.ptr);
#else
    // The browser build's C++ library has no floating-point to_chars: printf rounds the
    // same way, and in the browser it knows no locale but "C".
    std::snprintf(digits, sizeof digits, "%.1f", side.meanGuesses);
    return digits;
#endif
}

// Ten lines in display order. The window spaces them 270 twips apart from 120, so the last spans
// 2550 to 2805 and the chart title begins at 2880: an eleventh line would run into it.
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

// Bars count from 0 and labels from 1, so bar 0 is "1". The last bar also gets a plus sign.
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
    // The number bar + 1 goes in beside the label because the label is text and may end in a plus
    // sign.
    return pluralFill(TextId::StatisticsChartRow, bar + 1,
                      {barLabel(bar), number(s.computer.bars[i]), number(s.player.bars[i])});
}

// The figures, a blank line, then the chart as a table of three right-aligned columns, seven
// characters each: label, computer, player. The header text has to line up with those widths.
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
    // One blank line sets off the notes below, whether one or both follow; with neither, the text
    // ends at the table.
    if (s.unreadable > 0 || s.newer > 0)
        out += '\n';
    if (s.unreadable > 0)
        out.append(fill(TextId::StatisticsUnreadable, {number(s.unreadable)})).push_back('\n');
    if (s.newer > 0)
        out.append(fill(TextId::StatisticsNewer, {number(s.newer)})).push_back('\n');
    return out;
}

namespace {

constexpr int kLeft = 240;
constexpr int kWidth = 4920;
constexpr int kLineHeight = 270;
constexpr int kChartTop = 3240;
constexpr int kChartHeight = 1800;  // the tallest bar
// Integer division: twips that do not divide evenly among the bars stay empty at the right.
constexpr int kGroupWidth = kWidth / stats::kBars;
constexpr int kBarWidth = 195;
constexpr int kKeyTop = 6000;
constexpr Font kFigureFont{Face::Sans, 13, false};
constexpr Font kKeyFont{Face::Sans, 11, true};

WindowPart label(std::string name, std::string text, Rect place, Colour colour, Font font = kFigureFont)
{
    WindowPart part;
    part.kind = PartKind::Label;
    part.name = std::move(name);
    // Copied before the text is moved from on the next line; the other way round the accessible
    // name could come out empty. Callers replace it where a reader needs more than the visible
    // words.
    part.accessibleName = text;
    part.text = std::move(text);
    part.place = place;
    part.colour = colour;
    part.font = font;
    return part;
}

WindowPart key(std::string name, TextId caption, TextId accessibleName, Rect place, Intent intent)
{
    WindowPart part;
    part.kind = PartKind::Key;
    part.name = std::move(name);
    part.text = std::string(text(caption));
    part.accessibleName = std::string(text(accessibleName));
    part.place = place;
    part.colour = colours::kWindow;
    part.font = kKeyFont;
    part.intent = intent;
    return part;
}

// At least one pixel high, so that an empty bar still marks its place on the base line.
int barHeight(int count, int most)
{
    // A chart without any counts has most 0 and must not reach the division. Multiplying first
    // keeps the proportion in whole numbers: 2 of 7 gives 3600 / 7 = 514 twips, while 2 / 7 alone
    // would be 0.
    return most == 0 ? 15 : std::max(15, kChartHeight * count / most);
}

}  // namespace

// Builds the window from top to bottom: figures, chart, the note if there is one, keys. An empty
// note adds no part.
WindowModel statisticsWindow(const stats::Summary &s, const std::string &note)
{
    WindowModel model;
    model.id = WindowId::Statistics;
    model.form = WindowForm::Dialog;
    model.name = "statistics";
    model.caption = std::string(text(TextId::StatisticsCaption));
    model.accessibleName = model.caption;
    model.clientWidth = kLeft * 2 + kWidth;
    model.clientHeight = kKeyTop + 375 + 120;
    model.background = colours::kWindow;
    model.text = colours::kWindowText;

    const std::vector<std::string> lines = figureLines(s);
    for (std::size_t i = 0; i < lines.size(); ++i)
        model.parts.push_back(label("figure" + std::to_string(i), lines[i],
                                    {kLeft, 120 + int(i) * kLineHeight, kWidth, 255}, colours::kWindowText));
    WindowPart title = label("chartTitle", std::string(text(TextId::StatisticsChartTitle)),
                             {kLeft, kChartTop - 360, kWidth, 255}, colours::kWindowText);
    // The visible heading stays; only the name given to a screen reader differs.
    title.accessibleName = std::string(text(TextId::StatisticsChartName));
    model.parts.push_back(std::move(title));

    // One maximum over both sides, so that the computer's and the player's bars share a scale and
    // can be compared.
    int most = 0;
    for (int bar = 0; bar < stats::kBars; ++bar)
        most = std::max({most, s.computer.bars[std::size_t(bar)], s.player.bars[std::size_t(bar)]});
    const int base = kChartTop + kChartHeight;
    for (int bar = 0; bar < stats::kBars; ++bar) {
        const auto i = std::size_t(bar);
        // Centres the pair in its group: two bars of 195 and a gap of 30 take 420 twips, and half
        // of what is left goes before them.
        const int x = kLeft + bar * kGroupWidth + (kGroupWidth - 2 * kBarWidth - 30) / 2;
        const std::string guesses = barLabel(bar);
        for (const bool computer : {true, false}) {
            const int count = computer ? s.computer.bars[i] : s.player.bars[i];
            WindowPart part;
            part.kind = PartKind::Bar;
            part.name = (computer ? "computerBar" : "playerBar") + std::to_string(bar + 1);
            part.text = std::to_string(count);
            part.accessibleName = pluralFill(computer ? TextId::StatisticsComputerBar : TextId::StatisticsPlayerBar,
                                             bar + 1, {guesses, std::to_string(count)});
            const int height = barHeight(count, most);
            // y grows downwards, so a bar starts its own height above the base line at 5040: one
            // of 450 twips starts at 4590.
            part.place = {computer ? x : x + kBarWidth + 30, base - height, kBarWidth, height};
            part.colour = computer ? colours::kComputerCaption : colours::kPlayerText;
            model.parts.push_back(std::move(part));
        }
        WindowPart axis = label("guesses" + std::to_string(bar + 1), guesses,
                                {kLeft + bar * kGroupWidth + 120, base + 45, kGroupWidth - 120, 255},
                                colours::kWindowText, Font{Face::Sans, 11, false});
        // The label shows just the number of guesses; its accessible name gives the whole row with
        // both counts.
        axis.accessibleName = chartRowName(s, bar);
        model.parts.push_back(std::move(axis));
    }
    if (!note.empty()) {
        // Fills the space from 5400 to 6000, between the bar labels and the keys, so longer text
        // has no more room to wrap into.
        WindowPart problem = label("note", note, {kLeft, base + 360, kWidth, 600}, colours::kComputerCaption,
                                   Font{Face::Sans, 11, false});
        problem.wrap = true;
        model.parts.push_back(std::move(problem));
    }
    // Taken just before the push, so it is the key's own index whether or not a note came before
    // it.
    const int reset = int(model.parts.size());
    model.parts.push_back(key("reset", TextId::StatisticsReset, TextId::StatisticsResetName,
                              {kLeft, kKeyTop, 1455, 375}, {Action::ResetStatistics}));
    const int close = int(model.parts.size());
    model.parts.push_back(key("close", TextId::StatisticsClose, TextId::StatisticsClose,
                              {kLeft + kWidth - 1455, kKeyTop, 1455, 375},
                              {Action::CloseWindow, int(WindowId::Statistics)}));
    // Close first: Enter or a stray key press never resets anything.
    model.focusOrder = {close, reset};
    model.defaultKey = close;
    // Escape sends the same intent as the Close key; closing from the title bar sends a different
    // action, WindowClosed.
    model.escape = Intent{Action::CloseWindow, int(WindowId::Statistics)};
    model.closed = Intent{Action::WindowClosed, int(WindowId::Statistics)};
    return model;
}

// The question asked before the statistics are reset, modal over the statistics window. Only the
// confirm key sends ConfirmReset; the cancel key and Escape just ask for this window to be closed.
WindowModel resetStatisticsWindow()
{
    WindowModel model;
    model.id = WindowId::ResetStatistics;
    model.form = WindowForm::Dialog;
    model.name = "resetStatistics";
    model.caption = std::string(text(TextId::StatisticsResetCaption));
    model.accessibleName = model.caption;
    model.clientWidth = 4800;
    model.clientHeight = 1560;
    model.modal = true;
    model.over = WindowId::Statistics;
    model.background = colours::kWindow;
    model.text = colours::kWindowText;
    WindowPart question = label("question", std::string(text(TextId::StatisticsResetQuestion)), {120, 120, 4560, 780},
                                colours::kWindowText);
    question.wrap = true;
    model.parts.push_back(std::move(question));
    model.parts.push_back(key("confirm", TextId::StatisticsResetConfirm, TextId::StatisticsResetConfirm,
                              {120, 1065, 1455, 375}, {Action::ConfirmReset}));
    model.parts.push_back(key("cancel", TextId::StatisticsResetCancel, TextId::StatisticsResetCancel,
                              {4800 - 120 - 1455, 1065, 1455, 375},
                              {Action::CloseWindow, int(WindowId::ResetStatistics)}));
    // Indices into parts: 0 is the question, 1 confirm, 2 cancel. Cancel comes first and is the
    // default, so Enter does not reset. A part added before the keys would shift these numbers.
    model.focusOrder = {2, 1};
    model.defaultKey = 2;
    model.escape = Intent{Action::CloseWindow, int(WindowId::ResetStatistics)};
    model.closed = Intent{Action::WindowClosed, int(WindowId::ResetStatistics)};
    return model;
}

std::string problemText(const stats::Problem &problem)
{
    switch (problem.kind) {
    case stats::Problem::Kind::NoPlace:
        // No path is named here, unlike in the other kinds.
        return fill(TextId::StatisticsNoPlace, {problem.reason});
    case stats::Problem::Kind::Read:
        return fill(TextId::StatisticsCannotRead, {problem.path, problem.reason});
    case stats::Problem::Kind::Write:
        return fill(TextId::StatisticsCannotWrite, {problem.path, problem.reason});
    case stats::Problem::Kind::Move:
        return fill(TextId::StatisticsCannotMove, {problem.path, problem.reason});
    }
    // Reached only by a kind that no case names; the bare reason is still told.
    return problem.reason;
}

}  // namespace tarvik::board
