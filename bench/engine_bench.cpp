// One full analysis (filter, partition, scores, best list) in the heaviest states a
// game reaches, each step on its own, by every kernel the processor has; the partition
// also by the byte-key loop the engine used before the bit sets ("bytekeys") and by the
// plain pair-by-pair reference, for scale.

#include "bench/selfplay.h"
#include "engine/codebreaker.h"
#include "engine/kernel.h"
#include "engine/partitionkernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace tarvik::engine;
namespace detail = tarvik::engine::detail;

namespace {

using History = std::vector<std::pair<int, SignCode>>;

struct State {
    const char *name;
    History history;
};

const std::vector<State> kStates = {
    {"after_1234_answered_0", {{1234, 0}}},
    {"after_1234_answered_3", {{1234, 3}}},
    {"after_1023_answered_10", {{1023, 10}}},
    {"after_1234_0_5678_2", {{1234, 0}, {5678, 2}}},
};

// A fresh game with the given computer guesses answered, the opening rule not used.
Codebreaker stateAfter(const History &history)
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

void fullAnalysis(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    Codebreaker engine = stateAfter(history);
    for (auto _ : state) {
        const Analysis result = engine.think();
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(engine.bestCount());
    }
    state.counters["consistent"] = engine.consistentCount();
    state.counters["bestcount"] = engine.bestCount();
}

void partition(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    Codebreaker engine = stateAfter(history);
    engine.filternumbers();
    for (auto _ : state) {
        engine.partitionstep();
        benchmark::DoNotOptimize(engine.partitionTable().data());
    }
    state.counters["pairs"] = benchmark::Counter(double(engine.poolSize()) * engine.consistentCount(),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

// The whole analysis as the engine made it before the bit sets ("bytekeys"): the
// filter's build without AVX2 and its plain compaction, the byte keys, the plain loop of
// the scores, and the best score with its count.
void fullAnalysisBytekeys(benchmark::State &state, const History &history)
{
    Codebreaker engine = stateAfter(history);
    const int poolCount = engine.poolSize();
    const std::vector<Candidate> pool(engine.activePool().begin(), engine.activePool().end());
    std::vector<Candidate> guesses;
    std::vector<std::uint8_t> answerKeys;
    for (const auto &[value, code] : history) {
        guesses.push_back(Candidate::fromValue(value));
        answerKeys.push_back(detail::answerKey(code));
    }
    std::vector<std::uint8_t> weights, fits(kNumberCount + 64);
    std::vector<std::uint32_t> guessOffsets, offsets;
    detail::buildPoolWeights(pool.data(), poolCount, weights);
    detail::buildOffsets(guesses.data(), static_cast<int>(guesses.size()), guessOffsets);
    std::array<std::uint8_t, kSignCodeCount> keys{};
    for (int k = 0; k < kSignCodeCount; ++k)
        keys[k] = detail::answerKey(engine.signCodeTable()[k]);
    std::vector<double> inverse(kNumberCount + 1, 0.0);
    for (int m = 1; m <= kNumberCount; ++m)
        inverse[m] = 1.0 / m;
    std::vector<Candidate> consistent(kNumberCount);
    std::vector<std::int16_t> table(static_cast<std::size_t>(kSignCodeCount) * Codebreaker::kTableColumns);
    std::vector<double> scores(static_cast<std::size_t>(kMeasureCount) * Codebreaker::kTableColumns);
    const double *combined = scores.data() + 4 * Codebreaker::kTableColumns;
    for (auto _ : state) {
        detail::markConsistentBaseline(weights.data(), poolCount, guessOffsets.data(), answerKeys.data(),
                                       static_cast<int>(guesses.size()), fits.data());
        const int n = detail::kernelFunctions(detail::Kernel::plain).compact(pool.data(), fits.data(), poolCount,
                                                                            consistent.data());
        detail::buildOffsets(consistent.data(), n, offsets);
        detail::countPartition(weights.data(), poolCount, offsets.data(), n, keys.data(), table.data(),
                               Codebreaker::kTableColumns);
        detail::scoresPlain(table.data(), Codebreaker::kTableColumns, poolCount, n, inverse.data(), scores.data(),
                            Codebreaker::kTableColumns);
        const double best = *std::max_element(combined, combined + poolCount);
        benchmark::DoNotOptimize(std::count(combined, combined + poolCount, best));
    }
}

// The byte-key loop with its vector build, as the engine ran it before the bit sets.
void partitionBytekeys(benchmark::State &state, const History &history)
{
    Codebreaker engine = stateAfter(history);
    engine.filternumbers();
    const std::vector<Candidate> pool(engine.activePool().begin(), engine.activePool().end());
    const std::vector<Candidate> consistent(engine.consistentList().begin(), engine.consistentList().end());
    std::vector<std::uint8_t> weights;
    detail::buildPoolWeights(pool.data(), engine.poolSize(), weights);
    std::vector<std::uint32_t> offsets;
    std::array<std::uint8_t, kSignCodeCount> keys{};
    for (int k = 0; k < kSignCodeCount; ++k)
        keys[k] = detail::answerKey(engine.signCodeTable()[k]);
    std::vector<std::int16_t> table(static_cast<std::size_t>(kSignCodeCount) * Codebreaker::kTableColumns);
    for (auto _ : state) {
        detail::buildOffsets(consistent.data(), engine.consistentCount(), offsets);
        detail::countPartition(weights.data(), engine.poolSize(), offsets.data(), engine.consistentCount(),
                               keys.data(), table.data(), Codebreaker::kTableColumns);
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["pairs"] = benchmark::Counter(double(engine.poolSize()) * engine.consistentCount(),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void partitionReference(benchmark::State &state, const History &history)
{
    Codebreaker engine = stateAfter(history);
    engine.filternumbers();
    for (auto _ : state) {
        engine.partitionstepReference();
        benchmark::DoNotOptimize(engine.partitionTable().data());
    }
}

void filter(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    Codebreaker engine = stateAfter(history);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.filternumbers());
}

void scores(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    Codebreaker engine = stateAfter(history);
    engine.analyse();
    for (auto _ : state) {
        engine.scorenumbers();
        benchmark::DoNotOptimize(engine.score(Measure::combinedScore, 0));
    }
}

void bestList(benchmark::State &state, const History &history, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    Codebreaker engine = stateAfter(history);
    engine.analyse();
    engine.scorenumbers();
    for (auto _ : state) {
        engine.pickbest();
        benchmark::DoNotOptimize(engine.bestCount());
    }
}

// Bit sets against byte keys by the size of the consistent list (the first n valid
// numbers against the pool after one guess): where a kernel's bitsFrom should lie.
void partitionBySize(benchmark::State &state, detail::Kernel kernel, bool bits)
{
    const int n = static_cast<int>(state.range(0));
    Codebreaker engine = stateAfter({{4567, 2}});
    const std::vector<Candidate> pool(engine.activePool().begin(), engine.activePool().end());
    std::vector<Candidate> consistent;
    for (int value = 1000; value <= 9999 && static_cast<int>(consistent.size()) < n; ++value)
        if (Candidate::fromValue(value).isValid())
            consistent.push_back(Candidate::fromValue(value));
    std::vector<std::uint8_t> weights;
    detail::buildPoolWeights(pool.data(), engine.poolSize(), weights);
    std::array<std::uint8_t, kSignCodeCount> keys{};
    for (int k = 0; k < kSignCodeCount; ++k)
        keys[k] = detail::answerKey(engine.signCodeTable()[k]);
    const auto rowOfCode = detail::rowsOfCodes(engine.signCodeTable());
    std::vector<std::int16_t> table(static_cast<std::size_t>(kSignCodeCount) * Codebreaker::kTableColumns);
    detail::PartitionWork work;
    for (auto _ : state) {
        if (bits) {
            detail::buildPlanes(consistent.data(), n, work.planes);
            detail::kernelFunctions(kernel).partitionBits(work.planes, pool.data(), engine.poolSize(),
                                                          rowOfCode.data(), table.data(), Codebreaker::kTableColumns);
        } else {
            detail::buildOffsets(consistent.data(), n, work.offsets);
            if (kernel == detail::Kernel::baseline)
                detail::countPartitionBaseline(weights.data(), engine.poolSize(), work.offsets.data(), n, keys.data(),
                                               table.data(), Codebreaker::kTableColumns);
            else
                detail::countPartition(weights.data(), engine.poolSize(), work.offsets.data(), n, keys.data(),
                                       table.data(), Codebreaker::kTableColumns);
        }
        benchmark::DoNotOptimize(table.data());
    }
}

// Honest games against the first 100 secrets, as enginetool selfplay plays them.
void selfplay100(benchmark::State &state, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    for (auto _ : state) {
        const auto result = tarvik::bench::selfplay(1, 100);
        benchmark::DoNotOptimize(result.totalGuesses);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // Every kernel this processor has, side by side; the plain one only where it is quick.
    const std::vector<detail::Kernel> kernels = detail::supportedKernels();
    const auto name = [](const char *step, const State &s, const char *kernel) {
        return std::string(step) + "/" + s.name + "/" + kernel;
    };
    for (const State &s : kStates) {
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("fullAnalysis", s, detail::kernelName(k)).c_str(), fullAnalysis,
                                         s.history, k)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("fullAnalysis", s, "bytekeys").c_str(), fullAnalysisBytekeys, s.history)
            ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("partition", s, detail::kernelName(k)).c_str(), partition, s.history,
                                         k)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("partition", s, "bytekeys").c_str(), partitionBytekeys, s.history)
            ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("filter", s, detail::kernelName(k)).c_str(), filter, s.history, k)
                ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("scores", s, detail::kernelName(k)).c_str(), scores, s.history, k)
                ->Unit(benchmark::kMicrosecond);
        for (detail::Kernel k : kernels)
            benchmark::RegisterBenchmark(name("bestList", s, detail::kernelName(k)).c_str(), bestList, s.history, k)
                ->Unit(benchmark::kMicrosecond);
    }
    for (detail::Kernel k : kernels)
        if (k != detail::Kernel::plain)
            for (const bool bits : {true, false})
                benchmark::RegisterBenchmark(
                    (std::string("partitionBySize/") + detail::kernelName(k) + (bits ? "/bits" : "/bytekeys")).c_str(),
                    partitionBySize, k, bits)
                    ->Unit(benchmark::kMicrosecond)
                    ->Arg(2)->Arg(8)->Arg(32)->Arg(64)->Arg(128)->Arg(160)->Arg(192)->Arg(256)->Arg(384)->Arg(512)->Arg(768)->Arg(1024);
    benchmark::RegisterBenchmark("partition/after_1234_answered_0/reference", partitionReference,
                                 kStates.front().history)->Unit(benchmark::kMicrosecond);
    for (detail::Kernel k : kernels)
        if (k != detail::Kernel::plain)
            benchmark::RegisterBenchmark((std::string("selfplay100/") + detail::kernelName(k)).c_str(), selfplay100, k)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
