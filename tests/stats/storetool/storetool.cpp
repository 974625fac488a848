// Drives the statistics store from outside a test, so that the same checks run on
// Linux and, cross-built, under Wine, and so that tests can run several writers at
// once, kill one, or run one without the rights to the folder.
//   storetool append FILE N       appends N games one at a time; prints "ok K" after each
//   storetool count FILE          prints "games G unreadable U newer W"
//   storetool checks FOLDER       the store's own checks in an empty folder; exit 0 when all hold
//   storetool unwritable FILE     records two games where FILE cannot be written; exit 0 when
//                                 the game goes on, the problem names the path once, both are kept
//   storetool place               prints the default place of the file
#include "stats/recorder.h"
#include "stats/store.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tarvik::stats;
namespace fs = std::filesystem;

int failures = 0;

void check(bool holds, const char *what)
{
    if (!holds) {
        std::printf("FAIL %s\n", what);
        ++failures;
    }
}

GameRecord game(int n)
{
    GameRecord g;
    g.id = newGameId();
    g.start = std::chrono::sys_seconds{std::chrono::seconds{1'798'761'600 + n}};
    g.durationMs = 1000 + n;
    g.ending = Ending(n % 5);
    g.rounds = 1 + n % 9;
    g.playerFoundOn = g.ending == Ending::Won || g.ending == Ending::Draw ? g.rounds : 0;
    g.computerFoundOn = g.ending == Ending::Lost || g.ending == Ending::Draw ? g.rounds : 0;
    g.computerDeduced = n % 2 == 1;
    g.version = "1.0.0";
    return g;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

int append(const fs::path &file, int count)
{
    const Store store(file);
    for (int i = 0; i < count; ++i) {
        if (const auto problem = store.append({encodeLine(game(i))})) {
            std::printf("problem %s: %s\n", problem->path.c_str(), problem->reason.c_str());
            return 1;
        }
        std::printf("ok %d\n", i + 1);
        std::fflush(stdout);
    }
    return 0;
}

int count(const fs::path &file)
{
    const Loaded loaded = Store(file).load();
    if (loaded.problem) {
        std::printf("problem %s: %s\n", loaded.problem->path.c_str(), loaded.problem->reason.c_str());
        return 1;
    }
    std::printf("games %d unreadable %d newer %d\n", int(loaded.games.size()), loaded.unreadable, loaded.newer);
    return 0;
}

int checks(const fs::path &folder)
{
    const fs::path file = folder / "deep" / "statistics.jsonl";
    const Store store(file);

    // Round trip, into a folder that does not exist yet.
    std::vector<GameRecord> games;
    for (int i = 0; i < 7; ++i)
        games.push_back(game(i));
    check(!store.append({encodeLine(games[0])}), "the first game is written");
    check(!store.append({encodeLine(games[1]), encodeLine(games[2])}), "two games in one write");
    for (int i = 3; i < 7; ++i)
        store.append({encodeLine(games[std::size_t(i)])});
    Loaded loaded = store.load();
    check(!loaded.problem && loaded.games == games, "every game reads back as written, in order");
    check(fs::exists(fs::path(file).replace_extension(".lock")), "the lock file lies beside the file");

    // A line torn by a crash is fenced off: the next game is a line of its own.
    std::string bytes = readFile(file);
    const std::string torn = R"({"format":1,"id":"torn","sta)";
    writeFile(file, bytes + torn);
    store.append({encodeLine(games[0])});
    loaded = store.load();
    check(loaded.games.size() == 8 && loaded.unreadable == 1, "a torn last line is skipped, the next game kept");
    check(readFile(file).find(torn + "\n") != std::string::npos, "the torn line stays in the file as it was");

    // Bad and future lines: kept in the file, left out of the figures.
    const std::string odd = "not json at all\n[1,2]\n{\"format\":1,\"id\":\"x\"}\n"
                            "{\"format\":2,\"id\":\"from a newer program\"}\n\n";
    writeFile(file, readFile(file) + odd);
    store.append({encodeLine(games[1])});
    loaded = store.load();
    check(loaded.games.size() == 9 && loaded.unreadable == 4 && loaded.newer == 1,
          "bad lines are skipped and newer ones counted apart");
    check(readFile(file).find(odd) != std::string::npos, "bad and newer lines stay in the file");

    // Reset moves the file aside under a dated name, twice in the same second too.
    const auto now = std::chrono::sys_days{std::chrono::year{2027} / 1 / 2} + std::chrono::hours{3};
    const std::string before = readFile(file);
    const MovedAside first = store.reset(now);
    check(!first.problem && first.to.filename() == "statistics-20270102-030000.jsonl", "reset names the file by date");
    check(readFile(first.to) == before && !fs::exists(file), "reset moves the whole file");
    store.append({encodeLine(games[2])});
    const MovedAside second = store.reset(now);
    check(!second.problem && second.to.filename() == "statistics-20270102-030000-2.jsonl",
          "a second reset keeps the first file");
    check(fs::exists(first.to), "nothing is deleted");
    check(store.load().games.empty() && !store.load().problem, "after a reset there are no games");
    check(!store.reset(now).problem, "a reset without a file does nothing");

    // A file that holds a folder's name cannot be written: the problem names it.
    const fs::path blocked = folder / "blocked";
    writeFile(blocked, "a file, not a folder");
    const auto problem = Store(blocked / "statistics.jsonl").append({encodeLine(games[0])});
    check(problem && problem->path.find("blocked") != std::string::npos && !problem->reason.empty(),
          "a failure names the path and the reason");

    std::printf("%s\n", failures == 0 ? "all checks hold" : "some checks failed");
    return failures == 0 ? 0 : 1;
}

int unwritable(const fs::path &file)
{
    int told = 0;
    std::string message;
    Recorder recorder(Store(file), "1.0.0");
    recorder.setProblemListener([&](const Problem &problem) {
        ++told;
        message = problem.path + ": " + problem.reason;
    });
    tarvik::gameflow::GameReport report;
    report.ending = tarvik::gameflow::Ending::Won;
    report.rounds = 5;
    report.playerFoundOn = 5;
    for (int i = 0; i < 2; ++i) {
        recorder.gameStarted();
        recorder.gameEnded(report);
    }
    std::printf("told %d: %s\n", told, message.c_str());
    const Summary summary = recorder.summary();
    check(told == 1, "the problem is told once");
    check(recorder.problem().has_value(), "the problem stays known");
    check(recorder.unwritten().size() == 2 && summary.won == 2, "the session's games are kept");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "append")
        return append(args[1], std::atoi(args[2].c_str()));
    if (args.size() == 2 && args[0] == "count")
        return count(args[1]);
    if (args.size() == 2 && args[0] == "checks")
        return checks(args[1]);
    if (args.size() == 2 && args[0] == "unwritable")
        return unwritable(args[1]);
    if (args.size() == 1 && args[0] == "place") {
        std::printf("%s\n", Store::atDefaultPlace().fileText().c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: storetool append FILE N | count FILE | checks FOLDER | unwritable FILE | place\n");
    return 2;
}
