#pragma once
// The record of one game, and its form in the statistics file: one JSON object a
// line, each with the format version it was written in.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik::stats {

// The version this program writes. A reader keeps lines of a newer version in the
// file but leaves them out of its figures: it cannot know what they mean.
inline constexpr int kFormatVersion = 1;

enum class Ending { Lost, Won, Draw, Inconsistent, Abandoned };

struct GameRecord {
    std::string id;  // random, in the 8-4-4-4-12 hexadecimal form
    std::chrono::sys_seconds start{};
    std::int64_t durationMs = 0;
    Ending ending = Ending::Abandoned;
    int rounds = 0;
    int playerFoundOn = 0;    // 1-based number on which the player found the computer's; 0: never
    int computerFoundOn = 0;  // 1-based guess on which the computer found the player's; 0: never
    bool computerDeduced = false;
    std::string version;  // of the program that played it

    bool operator==(const GameRecord &) const = default;
};

// One line, without its line break.
std::string encodeLine(const GameRecord &game);

enum class LineKind {
    Game,
    Unreadable,  // not JSON, not an object, or a field missing or of the wrong kind
    Newer,       // written by a newer program
};

struct DecodedLine {
    LineKind kind = LineKind::Unreadable;
    GameRecord game;  // only for LineKind::Game
};

DecodedLine decodeLine(std::string_view line);

// "2027-01-01T18:05:03Z"
std::string utcText(std::chrono::sys_seconds time);

// A fresh random id (version 4 form).
std::string newGameId();

}  // namespace tarvik::stats
