#pragma once
// The opening rule for the second guess: after the first answer, a fixed recipe builds
// the second guess from the first guess's digits, the digits it does not use and random
// draws, so that the longest analysis of a game is skipped.

#include "engine/candidate.h"
#include "engine/random.h"

#include <optional>

namespace tarvik::engine {

// The number the recipe for (first guess, its answer) builds, or nothing. Only the
// answers 1, 2, 10 and 11 have a recipe, and nothing is drawn for the others; the
// 10-recipe of a first guess with a 0 may put the 0 first, which gives nothing too.
// `first` must be a valid number. The draws depend on the recipe alone.
std::optional<Candidate> openingguess(const Candidate &first, SignCode firstAnswer, RandomSource &random);

}  // namespace tarvik::engine
