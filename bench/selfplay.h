#pragma once
// Honest games of the engine against a range of secrets, played as the real game
// plays them: first guess from the whole pool, the opening rule, then the best list.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvik::bench {

struct SelfplayResult {
    int games = 0;
    long long totalGuesses = 0;  // a deduced number counts as found without a guess
    int maxGuesses = 0;
    std::map<int, int> histogram;     // guesses -> games
    std::vector<std::string> faults;  // honest play must never produce one
    // A digest of every analysis that went on, in the order of the games: consistent
    // count, best count, best score and the best list's numbers. Equal digests mean
    // the same analyses, whichever kernel made them. Formed only when asked for.
    std::uint64_t trace = 0;
};

// Plays the first `secrets` valid numbers in ascending order (all 4536 by default),
// drawing every random choice from one sequence seeded with `seed`; `trace` forms the
// digest of the analyses.
SelfplayResult selfplay(std::uint64_t seed, int secrets = 4536, bool trace = false);

// The same games with one sequence per secret, seeded from `seed` and the secret,
// spread over `threads` threads: the result does not depend on the thread count.
SelfplayResult selfplayPerSecret(std::uint64_t seed, int secrets, int threads, bool trace = false);

}  // namespace tarvik::bench
