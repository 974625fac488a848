#pragma once
// A front end that writes down everything the player would see, in order, one line
// of text each, and keeps what a window would show.

#include "gameflow/frontend.h"
#include "support/scriptedrandom.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <string>

namespace tarvik::testing {

inline QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

class RecordingFrontEnd : public gameflow::FrontEnd {
public:
    QStringList log;

    // What the window shows.
    QStringList playerPanel;  // " 1234 ++" lines
    QStringList computerPanel;
    QString computerGuess;
    QString status;
    gameflow::Keypads keypads = gameflow::Keypads::Off;
    QString outcome;  // "Lost", "Won", "Draw" or empty
    QString outcomeCaption;
    bool inconsistentShown = false;

    std::deque<std::function<void()>> pending;

    void resetWindow() override
    {
        log << QStringLiteral("reset");
        playerPanel.clear();
        computerPanel.clear();
        computerGuess.clear();
        outcome.clear();
        outcomeCaption.clear();
        inconsistentShown = false;
    }
    void printHistoryLine(gameflow::Panel panel, const gameflow::HistoryEntry &entry) override
    {
        // Logged in the panels' own form, " 1234 ++ -", which the expected effects read best in.
        std::string line = " " + entry.number + " " + std::string(std::size_t(entry.plus), '+');
        for (int i = 0; i < entry.minus; ++i)
            line += " -";
        const bool player = panel == gameflow::Panel::Player;
        log << (player ? QStringLiteral("line:Player:") : QStringLiteral("line:Computer:")) + text(line);
        (player ? playerPanel : computerPanel) << text(line);
    }
    void showComputerGuess(const std::string &t) override
    {
        log << QStringLiteral("guess:") + text(t);
        computerGuess = text(t);
    }
    void clearEntry() override { log << QStringLiteral("clearEntry"); }
    void setStatus(gameflow::Status s) override
    {
        status = s == gameflow::Status::Thinking ? QStringLiteral("Thinking...") : QString();
        log << QStringLiteral("status:") + status;
    }
    void setKeypads(gameflow::Keypads k) override
    {
        keypads = k;
        const char *which = k == gameflow::Keypads::Digits   ? "digit"
                            : k == gameflow::Keypads::Signs  ? "sign"
                            : k == gameflow::Keypads::Answer ? "answer"
                                                             : "off";
        log << QStringLiteral("keypads:") + QString::fromLatin1(which);
    }
    void showOutcome(gameflow::Outcome o, std::string_view computerNumber) override
    {
        outcome = o == gameflow::Outcome::Lost  ? QStringLiteral("Lost")
                  : o == gameflow::Outcome::Won ? QStringLiteral("Won")
                                                : QStringLiteral("Draw");
        // The lost dialog names the computer's number; the others name none.
        outcomeCaption = o == gameflow::Outcome::Lost ? text(std::string(computerNumber)) : QString();
        log << QStringLiteral("outcome:") + outcome + QLatin1Char(':') + outcomeCaption;
    }
    void showRepeatedNumber() override { log << QStringLiteral("repeated"); }
    void showInconsistentAnswers() override
    {
        inconsistentShown = true;
        log << QStringLiteral("inconsistent");
    }
    void beep() override { log << QStringLiteral("beep"); }
    void runWhenShown(std::function<void()> step) override
    {
        log << QStringLiteral("runWhenShown");
        pending.push_back(std::move(step));
    }

    // The event loop: runs the scheduled steps, including those they schedule.
    void runPending()
    {
        while (runOne()) {
        }
    }
    bool runOne()
    {
        if (pending.empty())
            return false;
        auto step = std::move(pending.front());
        pending.pop_front();
        step();
        return true;
    }
};

// Writes "reseed" into the log at every reseed of the random source: a new game's
// draws start there.
inline void logReseeds(ScriptedRandom &random, QStringList &log)
{
    random.onReseed = [&log] { log << QStringLiteral("reseed"); };
}

}  // namespace tarvik::testing
