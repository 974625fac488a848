/*
 * Formats history lines and judges a number against the secret; the sign-count rule is the
 * engine's.
 */
#include "gameflow/gamestate.h"

#include "engine/candidate.h"

namespace tarvik::gameflow {

std::string historyLine(std::string_view number, int plus, int minus)
{
    std::string line;
    // A minus takes two characters; negative counts become 0, else the unsigned sum could wrap.
    line.reserve(2 + number.size() + (plus > 0 ? plus : 0) + 2 * (minus > 0 ? minus : 0));
    line += ' ';
    line += number;
    line += ' ';
    for (int i = 0; i < plus; ++i)
        line += '+';
    for (int i = 0; i < minus; ++i)
        line += " -";
    return line;
}

Judgement judgeNumber(std::string_view entryText, std::string_view secretNumber)
{
    Judgement result;
    for (std::size_t i = 0; i < entryText.size(); ++i) {
        // Entry 1234 against secret 1325: 1 is a plus, 2 and 3 are minuses, 4 is absent.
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
