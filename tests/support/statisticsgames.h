#pragma once
// What the tests of the Statistics window share: a stored game of a given ending, and
// the access letters that open the window from the menu.
#include "board/texts.h"
#include "stats/record.h"

#include <QString>

#include <algorithm>
#include <chrono>

namespace tarvik::testing {

// A game that ended so, found on those guesses (0: not found), started at a fixed time.
inline stats::GameRecord storedGame(stats::Ending ending, int playerFoundOn, int computerFoundOn)
{
    stats::GameRecord record;
    record.id = stats::newGameId();
    record.start = std::chrono::sys_seconds{std::chrono::seconds{1798761600}};
    record.durationMs = 60000;
    record.ending = ending;
    record.rounds = std::max(playerFoundOn, computerFoundOn);
    record.playerFoundOn = playerFoundOn;
    record.computerFoundOn = computerFoundOn;
    record.version = "test";
    return record;
}

// The letter after '&' in a menu text: Alt with it opens the menu, it alone the item.
inline QString accessLetter(board::TextId id)
{
    const QString caption = QString::fromUtf8(board::text(id));
    const qsizetype at = caption.indexOf(u'&');
    return at >= 0 && at + 1 < caption.size() ? caption.mid(at + 1, 1).toLower() : QString();
}

}  // namespace tarvik::testing
