// The statistics file: the cost of recording one game (append under the lock and
// flush to the disk) with few and many games stored, and of loading the summary.
#include "stats/recorder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tarvik;

// A folder of its own for each run, under the system's temporary folder.
struct Folder {
    fs::path path;
    Folder()
    {
        std::string name = (fs::temp_directory_path() / "tarvik-stats-bench-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

stats::GameRecord game(int n)
{
    stats::GameRecord g;
    g.id = stats::newGameId();
    g.start = std::chrono::sys_seconds{std::chrono::seconds{1'798'761'600 + 60 * n}};
    g.durationMs = 60'000 + n % 1000;
    g.ending = stats::Ending(n % 5);
    g.rounds = 3 + n % 7;
    g.playerFoundOn = g.ending == stats::Ending::Won || g.ending == stats::Ending::Draw ? g.rounds : 0;
    g.computerFoundOn = g.ending == stats::Ending::Lost || g.ending == stats::Ending::Draw ? g.rounds : 0;
    g.computerDeduced = n % 3 == 0;
    g.version = "1.0.0";
    return g;
}

void fill(const stats::Store &store, int games)
{
    std::vector<std::string> lines;
    for (int i = 0; i < games; ++i)
        lines.push_back(stats::encodeLine(game(i)));
    store.append(lines);
}

void BM_RecordOneGame(benchmark::State &state)
{
    const Folder folder;
    const stats::Store store(folder.path / "statistics.jsonl");
    fill(store, int(state.range(0)));
    stats::Recorder recorder(store, "1.0.0");
    gameflow::GameReport report;
    report.ending = gameflow::Ending::Won;
    report.rounds = report.playerFoundOn = 6;
    for (auto _ : state) {
        recorder.gameStarted();
        recorder.gameEnded(report);
    }
    if (recorder.problem())
        state.SkipWithError(recorder.problem()->reason.c_str());
}
BENCHMARK(BM_RecordOneGame)->Arg(0)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What opening the statistics costs: read the file, decode every line, sum up.
void BM_LoadSummary(benchmark::State &state)
{
    const Folder folder;
    const stats::Store store(folder.path / "statistics.jsonl");
    fill(store, int(state.range(0)));
    const stats::Recorder recorder(store, "1.0.0");
    for (auto _ : state) {
        const stats::Summary summary = recorder.summary();
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_LoadSummary)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
