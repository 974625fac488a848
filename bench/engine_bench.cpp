// One full analysis (filter, partition, scores, best list) in the heaviest states a
// game reaches, as the game makes it (from the analysis of the state's class of
// histories, once it has one) and computed in full every time, and each step on its
// own, by every kernel the processor has, side by side; the whole analysis and the
// partition also as the engine made them before the bit sets ("bytekeys",
// bench/bytekeys.h), the yardstick of the kernels, and the partition by the
// pair-by-pair reference, for scale. Then honest games by each kernel.
//
// The kernel of the other programs (TARVIK_KERNEL) plays no part here: every row names
// its own.

#include "bench/bytekeys.h"
#include "bench/selfplay.h"
#include "engine/codebreakerprobe.h"
#include "engine/kernel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace tarvik::engine;
namespace detail = tarvik::engine::detail;
namespace bytekeys = tarvik::bench::bytekeys;

namespace {

using History = std::vector<std::pair<int, SignCode>>;

// A named position to measure: guesses by value, each with its answer as 10 * plus + minus, in
// playing order. The name becomes the middle part of the benchmark's name.
struct State {
    const char *name;
    History history;
};

// The heaviest analysis a game reaches first: 1023 answered "1 +" (480 numbers).
const std::vector<State> kStates = {
    {"after_1023_answered_10", {{1023, 10}}},
    {"after_1234_answered_0", {{1234, 0}}},
    {"after_1234_answered_3", {{1234, 3}}},
    {"after_1234_0_5678_2", {{1234, 0}, {5678, 2}}},
};

// A fresh game with the given computer guesses answered, the opening rule not used.
CodebreakerProbe stateAfter(const History &history)
{
    // Replays the history turn by turn: guess, answer, advance. A guess the engine refuses ends
    // the program, since the timings would otherwise belong to another position than the one
    // named.
    CodebreakerProbe engine;
    for (const auto &[value, code] : history) {
        if (!engine.takeGuess(Candidate::fromValue(value)))
            std::abort();
        engine.recordAnswer(code);
        engine.advanceTurn();
    }
    return engine;
}

// As the game analyses: the first time by the kernel, then (in the early turns) from
// the analysis of the state's class of histories; or, `direct`, by the kernel every time.
void fullAnalysis(benchmark::State &state, const History &history, detail::Kernel kernel, bool direct)
{
    detail::useKernel(kernel);
    CodebreakerProbe engine = stateAfter(history);
    engine.rememberClasses(!direct);
    for (auto _ : state) {
        const Analysis result = engine.think();
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(engine.bestCount());
    }
    state.counters["consistent"] = engine.consistentCount();
    state.counters["bestcount"] = engine.bestCount();
}

// Takes the pool from an engine in the same position, so that both ways of counting work on the
// same entries. prepare copies the pool, so the engine may go when this returns.
bytekeys::State bytekeysState(const History &history)
{
    CodebreakerProbe engine = stateAfter(history);
    std::vector<Candidate> guesses;
    std::vector<SignCode> answers;
    for (const auto &[value, code] : history) {
        guesses.push_back(Candidate::fromValue(value));
        answers.push_back(code);
    }
    return bytekeys::prepare(engine.activePool().data(), engine.poolSize(), guesses, answers);
}

// Building the weights is left out of the timing; each iteration filters, partitions and scores
// anew over the same state.
void fullAnalysisBytekeys(benchmark::State &state, const History &history)
{
    bytekeys::State s = bytekeysState(history);
    int best = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(best = bytekeys::analyse(s));
    state.counters["bestcount"] = best;
}

void partition(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    CodebreakerProbe engine = stateAfter(history);
    // The partition needs the consistent list, so the filter runs once, untimed.
    engine.filternumbers();
    for (auto _ : state) {
        engine.partitionstep();
        benchmark::DoNotOptimize(engine.partitionTable().data());
    }
    // One iteration compares each pool entry with each consistent number: a pool of 4000 and 480
    // numbers would make 1,920,000 pairs. The flag multiplies this by the iterations and divides
    // by the time, giving pairs per second, comparable between positions of different size.
    state.counters["pairs"] = benchmark::Counter(double(engine.poolSize()) * engine.consistentCount(),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// The list comes from the engine's filter, not from bytekeys::analyse, so this row counts the same
// numbers as the kernels' rows. No kernel is chosen because the engine's part is untimed.
void partitionBytekeys(benchmark::State &state, const History &history)
{
    bytekeys::State s = bytekeysState(history);
    CodebreakerProbe engine = stateAfter(history);
    engine.filternumbers();
    for (auto _ : state) {
        bytekeys::partition(s, engine.consistentList().data(), engine.consistentCount());
        benchmark::DoNotOptimize(s.table.data());
    }
}

// Takes no kernel, unlike partition above; the setup and the table read are otherwise the same.
void partitionReference(benchmark::State &state, const History &history)
{
    CodebreakerProbe engine = stateAfter(history);
    engine.filternumbers();
    for (auto _ : state) {
        engine.partitionstepReference();
        benchmark::DoNotOptimize(engine.partitionTable().data());
    }
}

void filter(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    CodebreakerProbe engine = stateAfter(history);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.filternumbers());
}

// The analysis before the loop fills the partition table once; the loop then scores that same
// table again and again, so no partition time is included.
void scores(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    CodebreakerProbe engine = stateAfter(history);
    engine.analyse();
    for (auto _ : state) {
        engine.scorenumbers();
        benchmark::DoNotOptimize(engine.score(Measure::combinedScore, 0));
    }
}

// Picking reads finished scores, so analysis and scoring come first, outside the loop.
void bestList(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    CodebreakerProbe engine = stateAfter(history);
    engine.analyse();
    engine.scorenumbers();
    for (auto _ : state) {
        engine.pickbest();
        benchmark::DoNotOptimize(engine.bestCount());
    }
}

// The partition and the scores by the size of the consistent list (the first n valid
// numbers against the pool after one guess): one algorithm for every size.
void bySize(benchmark::State &state, detail::Kernel kernel, bool withScores)
{
    detail::useKernel(kernel);
    const int n = static_cast<int>(state.range(0));
    // The pool is that of a real position, but the list below is made up: its numbers need not
    // agree with the answer 2. That frees its length from what a game would leave.
    CodebreakerProbe engine = stateAfter({{4567, 2}});
    std::vector<Candidate> consistent;
    // Stops at n numbers or after 9999. For n = 2 the list is 1023 and 1024, the first values with
    // four different digits.
    for (int value = 1000; value <= 9999 && static_cast<int>(consistent.size()) < n; ++value)
        if (Candidate::fromValue(value).isValid())
            consistent.push_back(Candidate::fromValue(value));
    engine.setConsistentList(consistent);
    for (auto _ : state) {
        engine.partitionstep();
        // The difference between the two families of rows at one size is the cost of the scores.
        if (withScores)
            engine.scorenumbers();
        benchmark::DoNotOptimize(engine.partitionTable().data());
    }
}

// Honest games against the first 100 secrets, as enginetool selfplay plays them.
void selfplay100(benchmark::State &state, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    for (auto _ : state) {
        // A fixed seed makes each iteration start from the same random sequence, so runs and
        // kernels can be compared.
        const auto result = tarvik::bench::selfplay(1, 100);
        benchmark::DoNotOptimize(result.totalGuesses);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // Every kernel this processor has, side by side, the default one marked.
    const std::vector<detail::Kernel> kernels = detail::supportedKernels();
    const bool avx2 = detail::kernelSupported(detail::Kernel::avx2);
    const auto label = [](detail::Kernel k) {
        return std::string(detail::kernelName(k)) + (k == detail::fastestKernel() ? "(default)" : "");
    };
    const auto name = [](const char *step, const State &s, const std::string &kernel) {
        return std::string(step) + "/" + s.name + "/" + kernel;
    };
    for (const State &s : kStates) {
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("fullAnalysis", s, label(k)).c_str(), fullAnalysis, s.history, k, false)
                ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            if (k != detail::Kernel::plain)
                benchmark::RegisterBenchmark(name("fullAnalysisDirect", s, label(k)).c_str(), fullAnalysis, s.history,
                                             k, true)
                    ->Unit(benchmark::kMicrosecond);
        if (avx2)
            benchmark::RegisterBenchmark(name("fullAnalysis", s, "bytekeys").c_str(), fullAnalysisBytekeys, s.history)
                ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("partition", s, label(k)).c_str(), partition, s.history, k)
                ->Unit(benchmark::kMicrosecond);
        if (avx2)
            benchmark::RegisterBenchmark(name("partition", s, "bytekeys").c_str(), partitionBytekeys, s.history)
                ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("filter", s, label(k)).c_str(), filter, s.history, k)
                ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("scores", s, label(k)).c_str(), scores, s.history, k)
                ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("bestList", s, label(k)).c_str(), bestList, s.history, k)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("partition/after_1023_answered_10/reference", partitionReference,
                                 kStates.front().history)
        ->Unit(benchmark::kMicrosecond);
    for (const bool withScores : {false, true})
        for (detail::Kernel k : kernels)
            if (k != detail::Kernel::plain)
                benchmark::RegisterBenchmark(
                    (std::string(withScores ? "partitionAndScoresBySize/" : "partitionBySize/") + label(k)).c_str(),
                    bySize, k, withScores)
                    ->Unit(benchmark::kMicrosecond)
                    ->Arg(2)
                    ->Arg(8)
                    ->Arg(16)
                    ->Arg(32)
                    ->Arg(64)
                    ->Arg(128)
                    ->Arg(256)
                    ->Arg(512)
                    ->Arg(1024);
    for (detail::Kernel k : kernels)
        if (k != detail::Kernel::plain)
            benchmark::RegisterBenchmark((std::string("selfplay100/") + label(k)).c_str(), selfplay100, k)
                ->Unit(benchmark::kMillisecond);
    // What each kernel's code was really compiled for, whatever the build's flags were.
    for (detail::Kernel k : kernels)
        benchmark::AddCustomContext(std::string("kernel ") + detail::kernelName(k),
                                    detail::kernelFunctions(k).instructions());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
