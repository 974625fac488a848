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
    long long totalGuesses = 0;      // a deduced number counts as found without a guess
    int maxGuesses = 0;
    std::map<int, int> histogram;    // guesses -> games
    std::vector<std::string> faults; // honest play must never produce one
};

// Plays the first `secrets` valid numbers in ascending order (all 4536 by default),
// drawing every random choice from one sequence seeded with `seed`.
SelfplayResult selfplay(std::uint64_t seed, int secrets = 4536);

}  // namespace tarvik::bench
