// Commits one fault in the use of the engine, named by the argument, so that a test can
// see the engine stop with its message even in a release build (check_faults.cmake).
#include "engine/codebreakerprobe.h"
#include "engine/random.h"
#include "support/scriptedrandom.h"

#include <cstdio>
#include <string_view>

using namespace tarvik::engine;

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string_view fault = argv[1];
    tarvik::testing::ScriptedRandom random;  // every draw 0.0: the faults never depend on chance
    CodebreakerProbe engine;
    if (fault == "turn-without-answer") {
        engine.chooseGuess(random, false);
        engine.advanceTurn();
    } else if (fault == "answer-without-guess") {
        engine.recordAnswer(0);
    } else if (fault == "guess-without-analysis") {
        // 1234 answered 0: the next guess needs the analysis of that answer first.
        engine.takeGuess(Candidate::fromValue(1234));
        engine.recordAnswer(0);
        engine.advanceTurn();
        engine.chooseGuess(random, false);
    } else if (fault == "choice-among-none") {
        uniformIndex(random, 0);
    } else {
        return 2;
    }
    std::puts("no fault detected");
    return 0;
}
