/*
 * Plays the engine against known secrets, answering every guess truthfully, and sums the games
 * into one result. Both entry points take their secrets from the same ascending list, run one game
 * per secret and merge the games in list order. The sequential one passes a single engine and
 * random source from game to game, so a game can depend on those before it. The threaded one
 * derives a generator from the seed and each secret, so the split over threads does not decide
 * which random numbers a game gets.
 */
#include "bench/selfplay.h"

#include "engine/codebreakerprobe.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace tarvik::bench {

using namespace tarvik::engine;

namespace {

// What one game contributes to the result.
struct Game {
    int guesses = 0;
    std::string fault;
    std::uint64_t trace = 0;
};

// FNV-1a over 64-bit words.
constexpr std::uint64_t kTraceStart = 14695981039346656037ull;
void fold(std::uint64_t &trace, std::uint64_t word)
{
    // Bytes are taken by shifting, lowest first, so the digest does not depend on the machine's
    // byte order.
    for (int i = 0; i < 8; ++i) {
        trace ^= (word >> (8 * i)) & 0xFF;
        trace *= 1099511628211ull;
    }
}

void foldAnalysis(std::uint64_t &trace, const CodebreakerProbe &engine)
{
    fold(trace, static_cast<std::uint64_t>(engine.consistentCount()));
    fold(trace, static_cast<std::uint64_t>(engine.bestCount()));
    const double best = engine.bestScore();
    std::uint64_t bits;
    // The score goes in as its exact bit pattern: a difference in the last bit already changes the
    // digest.
    std::memcpy(&bits, &best, sizeof bits);
    fold(trace, bits);
    for (const std::int16_t s : engine.bestList())
        fold(trace, static_cast<std::uint64_t>(engine.poolEntry(s).value()));
}

Game play(CodebreakerProbe &engine, RandomSource &random, const Candidate &secret, bool trace)
{
    // Far beyond any honest game; only a fault gets there.
    constexpr int kGuessLimit = 20;
    Game game;
    game.trace = kTraceStart;
    random.reseed();
    engine.newGame();
    for (;;) {
        // Tested before guessing, so a game cut off here has made exactly 20 guesses.
        if (game.guesses == kGuessLimit) {
            game.fault = "secret " + secret.text() + ": no end after " + std::to_string(game.guesses) + " guesses";
            return game;
        }
        const Candidate guess = engine.chooseGuess(random, false);
        ++game.guesses;
        const SignCode code = sign(guess, secret);
        if (code == kFullHit)
            return game;
        engine.recordAnswer(code);
        engine.nextTurn(random);
        const Analysis analysis = engine.think();
        // A deduction ends the game without another guess: a secret deduced after the fifth answer
        // counts as 5.
        if (analysis.verdict == Verdict::Deduced) {
            if (!(analysis.deduced == secret))
                game.fault = "secret " + secret.text() + ": deduced " + analysis.deduced.text();
            return game;
        }
        if (analysis.verdict == Verdict::Inconsistent) {
            game.fault = "secret " + secret.text() + ": honest answers found inconsistent";
            return game;
        }
        if (trace && !engine.openingPrepared())
            foldAnalysis(game.trace, engine);
    }
}

// Faulty games count in the totals too. The digest depends on the order of the calls.
void add(SelfplayResult &result, const Game &game)
{
    if (!game.fault.empty())
        result.faults.push_back(game.fault);
    ++result.games;
    result.totalGuesses += game.guesses;
    result.maxGuesses = std::max(result.maxGuesses, game.guesses);
    ++result.histogram[game.guesses];
    fold(result.trace, game.trace);
}

std::vector<Candidate> firstSecrets(int secrets)
{
    std::vector<Candidate> list;
    for (int value = 1000; value <= 9999 && static_cast<int>(list.size()) < secrets; ++value)
        if (Candidate::fromValue(value).isValid())
            list.push_back(Candidate::fromValue(value));
    return list;
}

// splitmix64: spreads (seed, secret) over the generator's seeds.
std::uint64_t mix(std::uint64_t x)
{
    // Without this addition an input of 0 would come out as 0.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

SelfplayResult selfplay(std::uint64_t seed, int secrets, bool trace)
{
    SelfplayResult result;
    result.trace = kTraceStart;
    SeededRandom random(seed);
    CodebreakerProbe engine;
    for (const Candidate &secret : firstSecrets(secrets))
        add(result, play(engine, random, secret, trace));
    return result;
}

SelfplayResult selfplayPerSecret(std::uint64_t seed, int secrets, int threads, bool trace)
{
    const std::vector<Candidate> list = firstSecrets(secrets);
    // Sized before the threads start; each index is handed out once, so the slots need no lock.
    std::vector<Game> games(list.size());
    std::atomic<std::size_t> next{0};
    // Every thread's engine shares the analyses of the early classes.
    const CodebreakerProbe first;
    auto worker = [&] {
        CodebreakerProbe engine;
        engine.shareClasses(first);
        for (std::size_t i = next++; i < list.size(); i = next++) {
            // The inner mix keeps nearby pairs apart: with a plain XOR, seed 1 with secret 1234
            // and seed 0 with secret 1235 would both give 1235.
            SeededRandom random(mix(seed ^ mix(static_cast<std::uint64_t>(list[i].value()))));
            games[i] = play(engine, random, list[i], trace);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread &t : pool)
        t.join();
    SelfplayResult result;
    result.trace = kTraceStart;
    for (const Game &game : games)
        add(result, game);
    return result;
}

}  // namespace tarvik::bench
