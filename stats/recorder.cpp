/*
 * Turns the start and end of each game into a stamped record and sends it to the store. A record
 * joins the unwritten list first and leaves it only when an append succeeds or a reset goes
 * through, so a failed write is tried again with the next game. The figures join the stored games
 * with that list.
 */
#include "stats/recorder.h"

#include <algorithm>

namespace tarvik::stats {

// Leaves the id, start, duration and version at their defaults; gameEnded fills them in.
GameRecord recordOf(const gameflow::GameReport &report)
{
    GameRecord game;
    switch (report.ending) {
    case gameflow::Ending::Lost:
        game.ending = Ending::Lost;
        break;
    case gameflow::Ending::Won:
        game.ending = Ending::Won;
        break;
    case gameflow::Ending::Draw:
        game.ending = Ending::Draw;
        break;
    case gameflow::Ending::Inconsistent:
        game.ending = Ending::Inconsistent;
        break;
    case gameflow::Ending::Abandoned:
        game.ending = Ending::Abandoned;
        break;
    }
    game.rounds = report.rounds;
    game.playerFoundOn = report.playerFoundOn;
    game.computerFoundOn = report.computerFoundOn;
    game.computerDeduced = report.computerDeduced;
    return game;
}

Recorder::Recorder(Store store, std::string version, Clock clock)
    : store_(std::move(store)), version_(std::move(version)), clock_(std::move(clock))
{
    // Gives a game that ends without a reported start a time to count from.
    started_ = clock_();
}

void Recorder::gameStarted()
{
    started_ = clock_();
}

void Recorder::gameEnded(const gameflow::GameReport &report)
{
    GameRecord game = recordOf(report);
    const auto now = clock_();
    game.id = newGameId();
    game.start = std::chrono::floor<std::chrono::seconds>(started_);
    // A clock set back during a game would give a negative duration, which decodeLine refuses; it
    // is held at 0.
    game.durationMs =
        std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(now - started_).count());
    game.version = version_;
    unwritten_.push_back(std::move(game));

    std::vector<std::string> lines;
    lines.reserve(unwritten_.size());
    for (const GameRecord &each : unwritten_)
        lines.push_back(encodeLine(each));
    // After two failed games, the third sends three lines in one append.
    problem_ = store_.append(lines);
    if (!problem_) {
        unwritten_.clear();
        return;
    }
    // A failure before a listener is set does not use up the one notice.
    if (!told_ && listener_) {
        told_ = true;
        listener_(*problem_);
    }
}

Loaded Recorder::load() const
{
    Loaded loaded = store_.load();
    loaded.games.insert(loaded.games.end(), unwritten_.begin(), unwritten_.end());
    return loaded;
}

Summary Recorder::summary() const
{
    return summarize(load());
}

MovedAside Recorder::reset()
{
    MovedAside moved = store_.reset(std::chrono::system_clock::now());
    // If the move failed, the old games still count, and so must the unwritten ones.
    if (!moved.problem)
        unwritten_.clear();
    return moved;
}

}  // namespace tarvik::stats
