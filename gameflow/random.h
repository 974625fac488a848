#pragma once
// The game's random source, as the layers above the game flow name it: the game
// flow hands the engine's source on, so nothing above it reaches into the engine.

#include "engine/random.h"

namespace tarvik::gameflow {

using RandomSource = engine::RandomSource;
// Reseeded from the clock at every new game.
using ClockRandom = engine::ClockRandom;

}  // namespace tarvik::gameflow
