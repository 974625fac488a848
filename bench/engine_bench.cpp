// One full analysis (filter, partition, scores, best list) in the heaviest states a
// game reaches, and the same partition by the plain pair-by-pair loop for scale.

#include "bench/selfplay.h"
#include "engine/codebreaker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>

using namespace tarvik::engine;

namespace {

// A fresh game with the given computer guesses answered, the opening rule not used.
Codebreaker stateAfter(std::initializer_list<std::pair<int, SignCode>> history)
{
    Codebreaker engine;
    for (const auto &[value, code] : history) {
        if (!engine.takeGuess(Candidate::fromValue(value)))
            std::abort();
        engine.recordAnswer(code);
        engine.advanceTurn();
    }
    return engine;
}

void fullAnalysis(benchmark::State &state, std::initializer_list<std::pair<int, SignCode>> history)
{
    Codebreaker engine = stateAfter(history);
    for (auto _ : state) {
        const Analysis result = engine.analyse();
        engine.scorenumbers();
        engine.pickbest();
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(engine.bestCount());
    }
    state.counters["consistent"] = engine.consistentCount();
    state.counters["bestcount"] = engine.bestCount();
}

void referencePartition(benchmark::State &state, std::initializer_list<std::pair<int, SignCode>> history)
{
    Codebreaker engine = stateAfter(history);
    engine.filternumbers();
    for (auto _ : state) {
        engine.partitionstepReference();
        benchmark::DoNotOptimize(engine.partitionTable().data());
    }
}

void fastPartition(benchmark::State &state, std::initializer_list<std::pair<int, SignCode>> history)
{
    Codebreaker engine = stateAfter(history);
    engine.filternumbers();
    for (auto _ : state) {
        engine.partitionstep();
        benchmark::DoNotOptimize(engine.partitionTable().data());
    }
}

void filterOnly(benchmark::State &state, std::initializer_list<std::pair<int, SignCode>> history)
{
    Codebreaker engine = stateAfter(history);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.filternumbers());
}

void scoresAndBestList(benchmark::State &state, std::initializer_list<std::pair<int, SignCode>> history)
{
    Codebreaker engine = stateAfter(history);
    engine.analyse();
    for (auto _ : state) {
        engine.scorenumbers();
        engine.pickbest();
        benchmark::DoNotOptimize(engine.bestCount());
    }
}

// Honest games against the first 100 secrets, as enginetool selfplay plays them.
void selfplay100(benchmark::State &state)
{
    for (auto _ : state) {
        const auto result = tarvik::bench::selfplay(1, 100);
        benchmark::DoNotOptimize(result.totalGuesses);
    }
}

}  // namespace

BENCHMARK_CAPTURE(fullAnalysis, after_1234_answered_0, {{1234, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullAnalysis, after_1234_answered_3, {{1234, 3}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullAnalysis, after_1023_answered_10, {{1023, 10}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fastPartition, after_1234_answered_0, {{1234, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(filterOnly, after_1234_answered_0, {{1234, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scoresAndBestList, after_1234_answered_0, {{1234, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(referencePartition, after_1234_answered_0, {{1234, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(selfplay100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
