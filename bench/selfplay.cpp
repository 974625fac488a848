#include "bench/selfplay.h"

#include "engine/codebreaker.h"

namespace tarvik::bench {

using namespace tarvik::engine;

SelfplayResult selfplay(std::uint64_t seed, int secrets)
{
    // Far beyond any honest game; only a fault gets there.
    constexpr int kGuessLimit = 20;

    SelfplayResult result;
    SeededRandom random(seed);
    Codebreaker engine;
    int played = 0;
    for (int value = 1000; value <= 9999 && played < secrets; ++value) {
        const Candidate secret = Candidate::fromValue(value);
        if (!secret.isValid())
            continue;
        ++played;
        random.reseed();
        engine.newGame();
        int guesses = 0;
        for (;;) {
            if (guesses == kGuessLimit) {
                result.faults.push_back("secret " + secret.text() + ": no end after " + std::to_string(guesses) + " guesses");
                break;
            }
            const Candidate guess = engine.chooseGuess(random, false);
            ++guesses;
            const SignCode code = sign(guess, secret);
            if (code == kFullHit)
                break;
            engine.recordAnswer(code);
            engine.nextTurn(random);
            const Analysis analysis = engine.think();
            if (analysis.verdict == Verdict::Deduced) {
                if (!(analysis.deduced == secret))
                    result.faults.push_back("secret " + secret.text() + ": deduced " + analysis.deduced.text());
                break;
            }
            if (analysis.verdict == Verdict::Inconsistent) {
                result.faults.push_back("secret " + secret.text() + ": honest answers found inconsistent");
                break;
            }
        }
        ++result.games;
        result.totalGuesses += guesses;
        result.maxGuesses = std::max(result.maxGuesses, guesses);
        ++result.histogram[guesses];
    }
    return result;
}

}  // namespace tarvik::bench
