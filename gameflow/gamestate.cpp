/*
 * Scores a number against the secret and leaves the check of an answer to the engine.
 */
#include "gameflow/gamestate.h"

#include "engine/candidate.h"

namespace tarvik::gameflow {

Judgement judgeNumber(std::string_view entryText, std::string_view secretNumber)
{
    Judgement result;
    for (std::size_t i = 0; i < entryText.size(); ++i) {
        // The secret's digits all differ, so one find suffices: 1234 against 1325 gives plus 1,
        // minus 2.
        const std::size_t at = secretNumber.find(entryText[i]);
        if (at == i)
            ++result.plus;
        else if (at != std::string_view::npos)
            ++result.minus;
    }
    return result;
}

bool isPossibleAnswer(int plus, int minus)
{
    return engine::isPossibleAnswer(plus, minus);
}

}  // namespace tarvik::gameflow
