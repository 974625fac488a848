#pragma once
// The engine's steps one by one and its tables, for tests, benchmarks and tools: a
// Codebreaker that also opens what the game never calls. The game flow holds a plain
// Codebreaker and plays only the turn.

#include "engine/codebreaker.h"

namespace tarvik::engine {

class CodebreakerProbe : public Codebreaker {
public:
    using Codebreaker::activePool;
    using Codebreaker::advanceTurn;
    using Codebreaker::analyse;
    using Codebreaker::bestCount;
    using Codebreaker::bestList;
    using Codebreaker::bestScore;
    using Codebreaker::consistentList;
    using Codebreaker::filternumbers;
    using Codebreaker::kTableColumns;
    using Codebreaker::openingguess;
    using Codebreaker::openingPrepared;
    using Codebreaker::partition;
    using Codebreaker::partitionstep;
    using Codebreaker::partitionstepReference;
    using Codebreaker::partitionTable;
    using Codebreaker::pickbest;
    using Codebreaker::rememberClasses;
    using Codebreaker::rememberedClasses;
    using Codebreaker::score;
    using Codebreaker::scorenumbers;
    using Codebreaker::setConsistentList;
    using Codebreaker::shareClasses;
    using Codebreaker::signCodeTable;
    using Codebreaker::takeGuess;
};

}  // namespace tarvik::engine
