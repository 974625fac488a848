/*
 * Compares what the window shows with the game's state and the engine's record, and reports a
 * mismatch through w_.fail. An event enters through check, which first settles whether a game has
 * started or ended and then looks at the entry, the keys, the panels and the computer's guesses.
 * The tracked game in game_ stays after its ending until the next one starts, so that the window
 * can be held against the lines and guess frozen at that moment. lastPhase_ moves on only at the
 * end of a check; until then it tells the phase left by the previous event.
 */
#include "soakchecks.h"

#include "gameflow/entry.h"
#include "gameflow/gamestate.h"
#include "support/mainwindowkeys.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <string>

namespace tarvik::soak {

using gameflow::Phase;
using namespace testing;

void SoakChecks::check(const Event &event)
{
    // Kept in a member because the checks of the game's course and of the panels both ask what the
    // event was meant to do.
    event_ = event;
    if (!w_.window.isVisible()) {
        w_.fail(QStringLiteral("the main window was closed"));
        return;
    }
    // Read once, so that all the checks judge the same phase.
    const Phase phase = w_.controller().phase();
    // Has to come first: it may replace game_ and reset lastAnswered_, which the panel and guess
    // checks below rely on.
    checkGameCourse(phase);
    checkEntry();
    checkKeypads(phase);
    checkPanels();
    checkComputerGuesses(phase);

    // Must stay last, since the checks above detect a change of phase by comparing with the old
    // value.
    lastPhase_ = phase;
}

// Replaces the tracked game as a whole, so the ending and the set of shown guesses start empty.
// The callback supplies the number against which the player's answers are later judged honest or
// not.
void SoakChecks::startTracking()
{
    ++w_.game;
    Game game;
    game.mySecret = gameStarted_();
    game_ = game;
    lastAnswered_ = 0;
}

// Holds in every phase: the display may contain an unfinished number, but never one that no
// further typing could make valid. A digit key's colour follows from the entry alone, so with "47"
// only the keys 4 and 7 have the used colour, and an empty entry leaves all ten normal.
void SoakChecks::checkEntry()
{
    const QString entry = w_.entry->text();
    if (!gameflow::isEntryPrefix(entry.toStdString()))
        w_.fail(QStringLiteral("the entry display holds \"%1\", not a prefix of a valid number").arg(entry));
    for (int digit = 0; digit < 10; ++digit) {
        const bool used = entry.contains(QChar(u'0' + digit));
        const QColor colour = keyColour(w_.digitKeys[digit]);
        if (colour != (used ? kDigitUsed : kDigitNormal))
            w_.fail(
                QStringLiteral("digit key %1 is %2 while the entry is \"%3\"").arg(digit).arg(colour.name(), entry));
    }
}

// Reduces the phase to two flags, of which at most one is set: the digit side and the sign side
// are never enabled together. Keys and displays are then compared with these flags, and without a
// running game both sides have to be off.
void SoakChecks::checkKeypads(Phase phase)
{
    bool digitOn = false, signOn = false;
    switch (phase) {
    case Phase::FirstNumber:
    case Phase::NextNumber:
        digitOn = true;
        break;
    case Phase::Answer:
    case Phase::Thinking:
    case Phase::Inconsistent:  // behind the modal message, as the game left them
        signOn = true;
        break;
    case Phase::NoGame:
    case Phase::GameOver:
        break;
    }
    for (int digit = 0; digit < 10; ++digit) {
        // A failure here means that the key is in the opposite state, which is why the message
        // prints the negated flag.
        if (w_.digitKeys[digit]->isEnabled() != digitOn)
            w_.fail(QStringLiteral("digit key %1 enabled %2 in phase %3").arg(digit).arg(!digitOn).arg(int(phase)));
    }
    for (QPushButton *key : {w_.deleteKey, w_.clearKey, w_.confirmNumber}) {
        if (key->isEnabled() != digitOn)
            w_.fail(QStringLiteral("%1 enabled %2 in phase %3").arg(key->objectName()).arg(!digitOn).arg(int(phase)));
    }
    // Each column has five keys, for 0 to 4 signs.
    for (int count = 0; count < 5; ++count) {
        if (w_.plusKeys[count]->isEnabled() != signOn || w_.minusKeys[count]->isEnabled() != signOn)
            w_.fail(QStringLiteral("sign keys of %1 enabled %2 in phase %3").arg(count).arg(!signOn).arg(int(phase)));
    }
    if (w_.confirmSigns->isEnabled() != signOn)
        w_.fail(QStringLiteral("Confirm Signs enabled %1 in phase %2").arg(!signOn).arg(int(phase)));
    if (displayColour(w_.entry) != (digitOn ? kDisplayActive : kDisplayInactive))
        w_.fail(
            QStringLiteral("the entry display is %1 in phase %2").arg(displayColour(w_.entry).name()).arg(int(phase)));
    if (displayColour(w_.computerGuess) != (signOn ? kDisplayActive : kDisplayInactive))
        w_.fail(QStringLiteral("the guess display is %1 in phase %2")
                    .arg(displayColour(w_.computerGuess).name())
                    .arg(int(phase)));

    // One selection per column while answering, none highlighted otherwise.
    int plusLit = 0, minusLit = 0;
    // Each comparison adds 0 or 1, so the sums count the highlighted keys per column.
    for (int count = 0; count < 5; ++count) {
        plusLit += keyColour(w_.plusKeys[count]) == kSignSelected;
        minusLit += keyColour(w_.minusKeys[count]) == kSignSelected;
    }
    // Narrower than signOn: while the computer thinks the sign keys stay enabled, but no selection
    // may be lit.
    const int expected = phase == Phase::Answer ? 1 : 0;
    if (plusLit != expected || minusLit != expected)
        w_.fail(QStringLiteral("%1 plus and %2 minus keys highlighted in phase %3")
                    .arg(plusLit)
                    .arg(minusLit)
                    .arg(int(phase)));
    // Each answer starts from "0 +" and "0 -".
    if (phase == Phase::Answer && lastPhase_ != Phase::Answer && w_.highlightedSigns() != std::pair(0, 0))
        w_.fail(QStringLiteral("the answer starts from %1 plus and %2 minus")
                    .arg(w_.highlightedSigns().first)
                    .arg(w_.highlightedSigns().second));

    // Only the thinking phase and the three phases in which the player moves prescribe a text
    // here; the others are left open.
    const QString status = w_.status->text();
    if (phase == Phase::Thinking && status != u"Thinking...")
        w_.fail(QStringLiteral("the status reads \"%1\" while the computer thinks").arg(status));
    if ((phase == Phase::FirstNumber || phase == Phase::Answer || phase == Phase::NextNumber) && !status.isEmpty())
        w_.fail(QStringLiteral("the status reads \"%1\" while the player moves").arg(status));
}

// Rebuilds the lines both panels ought to show and compares them word for word, then checks that
// the last confirmed signs reached the engine unchanged.
void SoakChecks::checkPanels()
{
    const gameflow::GameState &state = w_.controller().state();
    const engine::Codebreaker &engine = w_.controller().engine();
    const QStringList &playerLines = w_.playerPanel->lines();
    const QStringList &computerLines = w_.computerPanel->lines();

    if (playerLines.size() != state.playerTurn)
        w_.fail(QStringLiteral("\"Your progress\" shows %1 lines for %2 confirmed numbers")
                    .arg(playerLines.size())
                    .arg(state.playerTurn));
    // The player moves first in a turn, so the computer's panel may lag behind but never lead.
    if (computerLines.size() > playerLines.size() || playerLines.size() > ui::kProgressRows)
        w_.fail(QStringLiteral("the panels show %1 and %2 lines").arg(computerLines.size()).arg(playerLines.size()));
    // The loops below use line numbers as indexes into the state and the engine's record, so they
    // run only when the counts agree.
    if (!w_.failure().isEmpty())
        return;

    const engine::Candidate secret = candidateOf(QString::fromStdString(state.secretNumber));
    for (qsizetype turn = 0; turn < playerLines.size(); ++turn) {
        const std::string &number = state.playerGuesses[turn];
        // The answer is worked out anew from the secret instead of being taken from the game. A
        // code holds the plus signs in its tens and the minus signs in its units: 21 stands for
        // two plus and one minus.
        const engine::SignCode code = engine::sign(*engine::Candidate::parse(number), secret);
        const QString expected = QString::fromStdString(board::historyLine({number, code / 10, code % 10}));
        if (playerLines[turn] != expected)
            w_.fail(QStringLiteral("\"Your progress\" line %1 reads \"%2\", not \"%3\"")
                        .arg(turn + 1)
                        .arg(playerLines[turn], expected));
    }
    for (qsizetype turn = 0; turn < computerLines.size(); ++turn) {
        // The signs are read back from the displayed text, so the line is tested both as text and
        // as the answer it tells the player.
        const auto [plus, minus] = lineSigns(computerLines[turn]);
        if (!engine::isPossibleAnswer(plus, minus))
            w_.fail(QStringLiteral("an impossible answer was recorded: \"%1\"").arg(computerLines[turn]));
        const engine::SignCode code = engine.answer(int(turn));
        const QString expected =
            QString::fromStdString(board::historyLine({engine.guess(int(turn)).text(), code / 10, code % 10}));
        if (computerLines[turn] != expected || code != engine::signCodeOf(plus, minus))
            w_.fail(QStringLiteral("\"My progress\" line %1 reads \"%2\", recorded \"%3\"")
                        .arg(turn + 1)
                        .arg(computerLines[turn], expected));
    }

    // What the player saw selected is what was recorded; an impossible selection records nothing.
    if (event_.confirmingSigns && event_.signsBeforeConfirm.first >= 0) {
        const auto [plus, minus] = event_.signsBeforeConfirm;
        // One line more than at the last check means that this event recorded an answer; with 5
        // lines before and 6 now, the new answer has index 5 in the engine.
        const bool recorded = computerLines.size() > lastAnswered_;
        if (recorded && engine::signCodeOf(plus, minus) != engine.answer(int(computerLines.size()) - 1))
            w_.fail(QStringLiteral("%1 plus %2 minus were selected but %3 was recorded")
                        .arg(plus)
                        .arg(minus)
                        .arg(engine.answer(int(computerLines.size()) - 1)));
        if (recorded && !engine::isPossibleAnswer(plus, minus))
            w_.fail(QStringLiteral("the impossible answer %1 plus %2 minus was accepted").arg(plus).arg(minus));
        // A refusal is claimed only if the phase was Answer before the event and still is;
        // otherwise the missing line may have another reason.
        if (!recorded && engine::isPossibleAnswer(plus, minus) && lastPhase_ == Phase::Answer
            && w_.controller().phase() == Phase::Answer)
            w_.fail(QStringLiteral("the possible answer %1 plus %2 minus was refused").arg(plus).arg(minus));
    }
    // Updated after the comparison above, which needs the old count.
    lastAnswered_ = int(computerLines.size());
}

// Looks at the guesses twice: those already answered come from the engine's record, while the one
// awaiting an answer is read from the display.
void SoakChecks::checkComputerGuesses(Phase phase)
{
    if (!game_)
        return;
    const engine::Codebreaker &engine = w_.controller().engine();
    const int answered = int(w_.computerPanel->lines().size());
    // Collects the values of the answered guesses; insert reports false in its second member when
    // a value is already there.
    std::set<int> seen;
    for (int turn = 0; turn < answered; ++turn) {
        const engine::Candidate guess = engine.guess(turn);
        if (!guess.isValid() || !seen.insert(guess.value()).second)
            w_.fail(QStringLiteral("the computer's guess %1 of turn %2 is not valid or a repeat")
                        .arg(textOf(guess))
                        .arg(turn + 1));
    }
    if (phase == Phase::Answer) {
        const QString shown = w_.computerGuess->text();
        // A guess stays on display over many events, so it is examined only when its text is new
        // to this game.
        if (game_->computerGuesses.insert(shown).second) {
            const std::optional<engine::Candidate> guess = engine::Candidate::parse(shown.toStdString());
            if (!guess || seen.count(guess->value()))
                w_.fail(QStringLiteral("the computer guesses \"%1\" again or not a valid number").arg(shown));
        }
        // After 3 answers a fourth guess is on display, so 4 different texts must have been seen.
        // A repeated guess adds no text to the set and shows up here as a count that is one short.
        if (int(game_->computerGuesses.size()) != answered + 1)
            w_.fail(QStringLiteral("%1 guesses shown for %2 answers").arg(game_->computerGuesses.size()).arg(answered));
    }
}

// Runs once per game, when its ending is first seen, and needs game_ to be set. It judges the
// result by the recorded answers and the tracked number, not by what the dialog claims.
void SoakChecks::recordEnding(Ending ending)
{
    game_->ending = ending;
    ++endingCount_[static_cast<int>(ending)];

    const gameflow::GameState &state = w_.controller().state();
    const engine::Codebreaker &engine = w_.controller().engine();
    const QStringList &computerLines = w_.computerPanel->lines();
    const int answered = int(computerLines.size());
    // Stays true only while each recorded answer is the one the tracked number really gives. The
    // random player may answer wrongly, and the stricter demands below apply to honest games
    // alone.
    bool honest = true;
    for (int turn = 0; turn < answered; ++turn)
        honest = honest && engine.answer(turn) == engine::sign(engine.guess(turn), game_->mySecret);
    // The test for a turn above 0 keeps the index from becoming -1 when no number was confirmed.
    const bool playerFound = state.playerTurn > 0 && state.playerGuesses[state.playerTurn - 1] == state.secretNumber;
    const bool computerFound = answered > 0 && engine.answer(answered - 1) == engine::kFullHit;

    if (playerFound != state.playerFoundSecret)
        w_.fail(QStringLiteral("playerFoundSecret does not match the player's last number"));
    switch (ending) {
    case Ending::Lost:
    case Ending::Draw:
        // One comparison covers both endings: a draw requires that the player found the secret, a
        // loss that he did not.
        if ((ending == Ending::Draw) != playerFound)
            w_.fail(QStringLiteral("%1 although the player %2 the secret")
                        .arg(QString::fromLatin1(endingName(ending)),
                             playerFound ? QStringLiteral("found") : QStringLiteral("did not find")));
        // Found by a guess answered with four plus signs, or deduced and shown.
        if (!computerFound && engine::Candidate::parse(w_.computerGuess->text().toStdString()) == std::nullopt)
            w_.fail(QStringLiteral("%1 with no number found or shown").arg(QString::fromLatin1(endingName(ending))));
        // Without a full hit the computer named the number by deduction, and after honest answers
        // only the tracked number can be right.
        if (honest && w_.computerGuess->text() != textOf(game_->mySecret) && !computerFound)
            w_.fail(QStringLiteral("the computer deduced %1 but the player's number is %2")
                        .arg(w_.computerGuess->text(), textOf(game_->mySecret)));
        if (honest && computerFound && engine.guess(answered - 1) != game_->mySecret)
            w_.fail(QStringLiteral("an honest game was lost to a wrong number"));
        // Only answered guesses count towards the limit of eight; a number that was deduced and
        // merely shown has no line on the panel.
        if (honest && answered > 8)
            w_.fail(QStringLiteral("an honest game took the computer %1 guesses").arg(answered));
        break;
    case Ending::Won:
        // A win needs the player's hit and no hit by the computer; with both it would be a draw.
        if (!playerFound || computerFound)
            w_.fail(QStringLiteral("won, but the player's last number was %1 and the computer's last answer %2")
                        .arg(QString::fromStdString(state.playerGuesses[state.playerTurn - 1]))
                        .arg(engine.answer(answered - 1)));
        break;
    case Ending::Inconsistent:
        // Honest answers all fit the tracked number, so at least that candidate is left and they
        // can never contradict each other.
        if (honest)
            w_.fail(QStringLiteral("honest answers for %1 were called inconsistent").arg(textOf(game_->mySecret)));
        break;
    case Ending::None:
        break;
    }
    // The title carries the secret, so it is compared with the state's number. The leading space
    // is part of the expected text.
    if (ending == Ending::Lost) {
        const QString expected =
            QStringLiteral(" You have lost! My number was : ") + QString::fromStdString(state.secretNumber);
        QDialog *dialog = w_.visibleOutcome();
        if (dialog && dialog->windowTitle() != expected)
            w_.fail(QStringLiteral("the lost dialog reads \"%1\"").arg(dialog->windowTitle()));
    }
}

// Sorts the event into one of four cases: a game has just started, none has been seen yet, the
// game is over, or it is still running. The first three return early, so the checks at the end
// apply to a running game.
void SoakChecks::checkGameCourse(Phase phase)
{
    const gameflow::GameState &state = w_.controller().state();

    // A new game: the player's first number is awaited and nothing is on the panels.
    const bool freshGame = phase == Phase::FirstNumber && state.playerTurn == 0 && w_.computerPanel->lines().isEmpty();
    // A fresh game lasts over many events while the first number is typed, and must be counted
    // once. Typing a digit leaves the phase at FirstNumber with no starter, so nothing starts.
    // Game > New in that same phase does start another game, which the phase alone would not
    // reveal.
    const bool started = freshGame && (lastPhase_ != Phase::FirstNumber || event_.starter == Starter::NewGame);
    if (event_.starter != Starter::None && phase == Phase::FirstNumber && state.playerTurn == 0 && !freshGame)
        w_.fail(QStringLiteral("the new game starts with %1 lines under \"My progress\"")
                    .arg(w_.computerPanel->lines().size()));
    if (started) {
        // A game without an ending that gives way to a new one counts as abandoned, and only Game
        // > New may do that.
        if (game_ && game_->ending == Ending::None) {
            if (event_.starter != Starter::NewGame)
                w_.fail(QStringLiteral("a game in progress was replaced without Game > New"));
            ++abandoned_;
        } else if (game_ && event_.starter == Starter::None) {
            w_.fail(QStringLiteral("a new game started by itself after the game ended %1")
                        .arg(QString::fromLatin1(endingName(game_->ending))));
        }
        // Coming from NoGame is the exception: the first game may begin without any action by the
        // player.
        if (event_.starter == Starter::None && lastPhase_ != Phase::NoGame)
            w_.fail(QStringLiteral("a game started without Game > New or YES"));
        // Comes after the checks above, because they still need the ending of the game it
        // replaces.
        startTracking();
        if (!w_.computerGuess->text().isEmpty() || !w_.entry->text().isEmpty() || !w_.status->text().isEmpty())
            w_.fail(QStringLiteral("a new game starts with something on the displays or the status line"));
        return;
    }
    // Also protects the code below, which uses game_ without asking again.
    if (!game_) {
        if (phase != Phase::NoGame)
            w_.fail(QStringLiteral("phase %1 before any game").arg(int(phase)));
        return;
    }

    if (phase == Phase::GameOver || phase == Phase::Inconsistent) {
        // True only on the first check after the end. Later events find the ending set and go to
        // the comparison with the frozen window instead.
        if (game_->ending == Ending::None) {
            // Holds for the Inconsistent phase; at GameOver the object name of the open dialog
            // decides instead.
            Ending ending = Ending::Inconsistent;
            if (phase == Phase::GameOver) {
                QDialog *dialog = w_.visibleOutcome();
                const QString name = dialog ? dialog->objectName() : QString();
                ending = name == u"frmUlost"  ? Ending::Lost
                         : name == u"frmUwin" ? Ending::Won
                         : name == u"MMdraw"  ? Ending::Draw
                                              : Ending::None;
                if (ending == Ending::None) {
                    w_.fail(QStringLiteral("the game ended without an outcome dialog"));
                    // Leaves before recordEnding, so an ending that could not be identified is not
                    // counted.
                    return;
                }
            } else if (!w_.visibleMessage() || w_.visibleMessage()->objectName() != u"inconsistentAnswers") {
                w_.fail(QStringLiteral("the answers were found inconsistent without the message"));
                return;
            }
            recordEnding(ending);
            // From here on the two panels and the guess display must not change until another game
            // starts.
            frozenPlayerLines_ = w_.playerPanel->lines();
            frozenComputerLines_ = w_.computerPanel->lines();
            frozenGuess_ = w_.computerGuess->text();
        } else if (w_.playerPanel->lines() != frozenPlayerLines_ || w_.computerPanel->lines() != frozenComputerLines_
                   || w_.computerGuess->text() != frozenGuess_) {
            w_.fail(QStringLiteral("input after the game ended changed the window"));
        }
        if (phase == Phase::GameOver && w_.visibleMessage())
            w_.fail(QStringLiteral("a message box is open after the game ended"));
        return;
    }

    // A recorded ending together with a running phase means that the game continued without
    // passing through a fresh start.
    if (game_->ending != Ending::None)
        w_.fail(QStringLiteral("the game ended %1 but goes on in phase %2")
                    .arg(QString::fromLatin1(endingName(game_->ending)))
                    .arg(int(phase)));
    if (w_.visibleOutcome())
        w_.fail(QStringLiteral("an outcome dialog is open while a game runs"));
}

}  // namespace tarvik::soak
