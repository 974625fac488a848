/*
 * Keeps the statistics file: appends lines, loads and decodes them, and moves the file aside for a
 * fresh start. Writing and moving take the exclusive lock, loading asks for the shared one. Loaded
 * text is split into lines, in parallel when long, and each line is counted as a game, unreadable
 * or newer. A store without a place answers each of these calls with a NoPlace problem before
 * touching the disk.
 */
#include "stats/store.h"

#include "stats/platform.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <thread>

namespace tarvik::stats {

namespace {

// Gives statistics.lock for statistics.jsonl. The lock needs its own file because reset renames
// the data file, and a lock on that would move away with it.
std::filesystem::path lockBeside(const std::filesystem::path &file)
{
    std::filesystem::path lock = file;
    lock.replace_extension(".lock");
    return lock;
}

Problem problem(Problem::Kind kind, const std::filesystem::path &path, std::string reason)
{
    return Problem{kind, pathText(path), std::move(reason)};
}

}  // namespace

std::string pathText(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

Store::Store(std::filesystem::path file) : file_(std::move(file)), lock_(lockBeside(file_)) {}

Store::Store(std::filesystem::path file, std::string noPlaceReason)
    : file_(std::move(file)), lock_(lockBeside(file_)), noPlace_(std::move(noPlaceReason))
{
}

Store Store::atDefaultPlace()
{
    std::string why;
    // On failure dataFolder fills in the reason, which the store then keeps and reports from each
    // call.
    if (const auto folder = platform::dataFolder(why))
        return Store(*folder / "statistics.jsonl");
    return Store(std::filesystem::path(), why);
}

std::string Store::fileText() const
{
    return pathText(file_);
}

std::optional<Problem> Store::append(const std::vector<std::string> &lines) const
{
    if (!noPlace_.empty())
        return Problem{Problem::Kind::NoPlace, std::string(), noPlace_};
    std::error_code error;
    // Must come before the lock, whose file lies in the same folder. A folder that already exists
    // is no error.
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        return problem(Problem::Kind::Write, file_.parent_path(), error.message());

    // Held until the function returns, so it covers finding the file's end, writing and flushing.
    const platform::FileLock lock(lock_, true);
    if (lock.failure())
        return problem(Problem::Kind::Write, lock_, *lock.failure());
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += '\n';
    }
    if (const platform::Failure failure = platform::appendDurably(file_, bytes))
        return problem(Problem::Kind::Write, file_, *failure);
    return std::nullopt;
}

namespace {

void decodeLines(std::string_view contents, Loaded &loaded)
{
    std::size_t at = 0;
    while (at < contents.size()) {
        std::size_t end = contents.find('\n', at);
        if (end == std::string_view::npos)
            end = contents.size();
        std::string_view line = contents.substr(at, end - at);
        // For a last line without a line break this goes one past the end, which also ends the
        // loop.
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);  // a file carried over from Windows by hand
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;  // the fence before a torn line leaves no empty game
        DecodedLine decoded = decodeLine(line);
        switch (decoded.kind) {
        case LineKind::Game:
            loaded.games.push_back(std::move(decoded.game));
            break;
        case LineKind::Unreadable:
            ++loaded.unreadable;
            break;
        case LineKind::Newer:
            ++loaded.newer;
            break;
        }
    }
}

}  // namespace

void decodeContents(std::string_view contents, Loaded &loaded)
{
    // Decoding is most of the cost of showing the statistics: a long file is cut at
    // line breaks into pieces decoded side by side, and joined in the file's order.
    constexpr std::size_t kPieceBytes = 1 << 20;
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // One piece for each full mebibyte and one more, at most one a core and eight in all: 2.5 MiB
    // on four cores gives 3 pieces, and anything under 1 MiB is decoded right here. The core count
    // may be reported as 0, hence the lower limit of 1.
    const std::size_t pieces = std::min<std::size_t>(cores, contents.size() / kPieceBytes + 1);
    if (pieces <= 1) {
        decodeLines(contents, loaded);
        return;
    }
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (std::size_t i = 1; i <= pieces && at < contents.size(); ++i) {
        // Looks for the first line break at or after the even cut and keeps it with the earlier
        // piece, so no line is split. If one long line spans two cuts, both find the same break
        // and the second piece is empty. With no break left, the piece takes the rest and the loop
        // ends early.
        std::size_t end = i == pieces ? contents.size() : contents.find('\n', contents.size() * i / pieces);
        end = end == std::string_view::npos ? contents.size() : std::max(end + 1, at);
        parts.push_back(contents.substr(at, end - at));
        at = end;
    }
    // Sized before the threads start and not resized afterwards: each thread writes only to its
    // own element, so no lock is needed.
    std::vector<Loaded> decoded(parts.size());
    std::vector<std::thread> workers;
    try {
        for (std::size_t i = 1; i < parts.size(); ++i)
            workers.emplace_back([&, i] { decodeLines(parts[i], decoded[i]); });
    } catch (const std::system_error &) {
        // No thread to be had: the pieces without one are decoded here.
    }
    decodeLines(parts[0], decoded[0]);
    // Threads were started in order from piece 1, so their number tells where to go on. With four
    // pieces and the second thread refused, one is running and pieces 2 and 3 are decoded here.
    for (std::size_t i = workers.size() + 1; i < parts.size(); ++i)
        decodeLines(parts[i], decoded[i]);
    // Must come before the results are read, and before the vector goes, since destroying a thread
    // not yet joined ends the program.
    for (std::thread &worker : workers)
        worker.join();
    std::size_t games = loaded.games.size();
    for (const Loaded &part : decoded)
        games += part.games.size();
    loaded.games.reserve(games);
    // Taken in piece order, whichever thread finished first, and added to what loaded already
    // holds.
    for (Loaded &part : decoded) {
        std::move(part.games.begin(), part.games.end(), std::back_inserter(loaded.games));
        loaded.unreadable += part.unreadable;
        loaded.newer += part.newer;
    }
}

Summary summarize(const Loaded &loaded)
{
    SummaryBuilder builder;
    for (const GameRecord &game : loaded.games)
        builder.add(game);
    builder.setSkipped(loaded.unreadable, loaded.newer);
    return builder.summary();
}

Loaded Store::load() const
{
    Loaded loaded;
    if (!noPlace_.empty()) {
        loaded.problem = Problem{Problem::Kind::NoPlace, std::string(), noPlace_};
        return loaded;
    }
    std::string contents;
    bool missing = false;
    {
        // Shared: a writer never leaves half a line behind for this reader.
        const platform::FileLock lock(lock_, false);
        if (const platform::Failure failure = platform::readWhole(file_, contents, missing)) {
            loaded.problem = problem(Problem::Kind::Read, file_, *failure);
            return loaded;
        }
    }
    // The lock is already released here, so decoding a long file does not hold up a writer.
    if (!missing)
        decodeContents(contents, loaded);
    return loaded;
}

MovedAside Store::reset(std::chrono::system_clock::time_point now) const
{
    MovedAside moved;
    if (!noPlace_.empty()) {
        moved.problem = Problem{Problem::Kind::NoPlace, std::string(), noPlace_};
        return moved;
    }
    const platform::FileLock lock(lock_, true);
    if (lock.failure()) {
        moved.problem = problem(Problem::Kind::Move, lock_, *lock.failure());
        return moved;
    }
    std::error_code error;
    // Checked under the lock, so another copy cannot move the file between this check and the
    // move. With no file there is nothing to do, and both the target and the problem stay empty.
    if (!std::filesystem::exists(file_, error)) {
        if (error)
            moved.problem = problem(Problem::Kind::Move, file_, error.message());
        return moved;
    }
    const std::string stamp = utcText(std::chrono::floor<std::chrono::seconds>(now));
    // 2027-01-01T18:05:03Z -> 20270101-180503
    const std::string name = stamp.substr(0, 4) + stamp.substr(5, 2) + stamp.substr(8, 2) + "-" + stamp.substr(11, 2)
                             + stamp.substr(14, 2) + stamp.substr(17, 2);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string tail = "-";
        tail += name;
        if (attempt > 1) {
            tail += '-';
            tail += std::to_string(attempt);
        }
        tail += ".jsonl";
        // Joined as UTF-8, so a file name beyond ASCII does not pass through the system's narrow
        // encoding.
        const std::filesystem::path target =
            file_.parent_path() / (file_.stem().u8string() + std::u8string(tail.begin(), tail.end()));
        bool taken = false;
        // The move itself finds out whether the name is free; asking first would leave a gap in
        // which it could be taken. Two resets within one second thus get different names, the
        // second ending in -2.
        if (const platform::Failure failure = platform::moveNoReplace(file_, target, taken)) {
            moved.problem = problem(Problem::Kind::Move, file_, *failure);
            return moved;
        }
        if (!taken) {
            moved.to = target;
            return moved;
        }
    }
    moved.problem = problem(Problem::Kind::Move, file_, "every dated name is taken");
    return moved;
}

}  // namespace tarvik::stats
