#pragma once
// The statistics file: games are only ever appended, one line each, under a lock
// that every copy of the program takes, and flushed to the disk before a call
// returns. Nothing here throws; a failure comes back as a Problem.

#include "stats/record.h"
#include "stats/summary.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::stats {

struct Problem {
    enum class Kind { NoPlace, Read, Write, Move };
    Kind kind = Kind::Write;
    std::string path;    // as the system names it, UTF-8
    std::string reason;  // the system's own words
};

struct Loaded {
    std::vector<GameRecord> games;  // in the file's order
    int unreadable = 0;             // lines skipped, left in the file as they are
    int newer = 0;                  // lines of a newer format, kept and left out
    std::optional<Problem> problem;
};

struct MovedAside {
    std::filesystem::path to;  // empty when there was no file to move
    std::optional<Problem> problem;
};

class Store {
public:
    // The file; its lock file lies beside it, named after it.
    explicit Store(std::filesystem::path file);

    // $XDG_DATA_HOME/tarvik/statistics.jsonl (~/.local/share/tarvik/ without it) on
    // Linux, %APPDATA%\Tarvik\statistics.jsonl on Windows. Without a home folder the
    // store has no place, and every call reports that.
    static Store atDefaultPlace();

    const std::filesystem::path &file() const { return file_; }
    std::string fileText() const;

    // Appends the lines (each without its line break) in one write, after a line break
    // when the file's last byte is not one (it fences off a line torn by a crash), and
    // flushes them to the disk. The folder is made when missing.
    std::optional<Problem> append(const std::vector<std::string> &lines) const;

    // Every line of the file; a missing file is an empty one.
    Loaded load() const;

    // Moves the file aside as statistics-YYYYMMDD-HHMMSS.jsonl (UTC; -2, -3 ... when that
    // name is taken). The lock file stays; nothing is ever deleted.
    MovedAside reset(std::chrono::system_clock::time_point now) const;

private:
    Store(std::filesystem::path file, std::string noPlaceReason);

    std::filesystem::path file_;
    std::filesystem::path lock_;
    std::string noPlace_;  // why there is no file, when there is none
};

// The figures of what was loaded, the skipped lines counted.
Summary summarize(const Loaded &loaded);

// Reads the lines of a file's contents into `loaded` (for the platforms' loaders).
void decodeContents(std::string_view contents, Loaded &loaded);

// UTF-8 text of a path, for messages.
std::string pathText(const std::filesystem::path &path);

}  // namespace tarvik::stats
