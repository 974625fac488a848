// The main window's rules through the board alone: whole games to every ending
// with a screen that only records what it would draw and speak, checked against
// the layout table and the text catalogue.

#include "recordingscreen.h"
#include "support/scriptedrandom.h"
#include "support/validnumbers.h"

#include "board/board.h"
#include "board/layout.h"
#include "board/texts.h"
#include "board/window.h"
#include "gameflow/entry.h"
#include "gameflow/gamestate.h"

#include <QtTest>

#include <optional>
#include <set>

using namespace tarvik;
using board::Action;
using board::ControlId;
using board::KeyKind;
using board::TextId;
using testing::drawOf;
using testing::RecordingScreen;
using testing::ScriptedRandom;
using namespace Qt::StringLiterals;

// The outcome is a column of the table behind wholeGames(), and QFETCH reads it back by this type.
Q_DECLARE_METATYPE(gameflow::Outcome)

namespace {

// Expected news is built from the same catalogue the board uses, so rewording a text does not
// break these tests. Most callers add the full stop themselves, because a spoken message ends with
// one and the catalogue text does not.
std::string told(TextId id, std::initializer_list<std::string_view> args = {})
{
    return board::fill(id, args);
}

// The tables hold QString and the board std::string; converting gives both sides of a comparison
// one type, which a failed QCOMPARE can print.
QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// One board on a recording screen, with the computer's secret drawn from `secret`
// and every later draw 0.0.
struct Game {
    // Members are initialised in the order they are declared, so the random source and the screen
    // must stay above the board, which is constructed from both. The board is started only once
    // all three exist.
    explicit Game(int secret) : random{drawOf(secret)} { board.start(); }

    ScriptedRandom random;
    RecordingScreen screen;
    board::Board board{screen, random};

    const board::ControlState &shown(ControlId id) const { return screen.drawn[id]; }
    std::string entry() const { return shown(ControlId::EntryDisplay).text; }
    std::string guess() const { return shown(ControlId::ComputerDisplay).text; }

    void act(Action action, int value = 0)
    {
        // The screen then runs whatever the board left pending, so that checks made after act()
        // see the settled state and not one halfway through a step.
        board.act({action, value});
        screen.runPending();
    }
    board::KeyResult key(KeyKind kind, int digit = -1, bool repeat = false)
    {
        // The result is what the board answers to the key itself, taken before any pending work
        // runs. Kinds without a digit pass -1.
        const board::KeyResult result = board.key({kind, digit, repeat});
        screen.runPending();
        return result;
    }
    // Keypad keys; "p3", "m4": a click on "3 +", "4 -".
    void type(std::string_view keys)
    {
        // A 'p' or 'm' takes the character after it as its count, so "p3+" is a click on 3 +
        // followed by the keypad's plus. Any character not handled by a branch is sent as a digit,
        // so strings must hold nothing but digits and the signs named here.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const char c = keys[i];
            if ((c == 'p' || c == 'm') && i + 1 < keys.size())
                act(c == 'p' ? Action::PlusKey : Action::MinusKey, keys[++i] - '0');
            else if (c == '+')
                key(KeyKind::KeypadPlus);
            else if (c == '-')
                key(KeyKind::KeypadMinus);
            else if (c == '.')
                key(KeyKind::KeypadDecimal);
            else
                key(KeyKind::KeypadDigit, c - '0');
        }
    }
    // Enter: the board presses the focused key, and the toolkit must not.
    void enter() { QCOMPARE(key(KeyKind::Enter), board::KeyResult::Swallow); }
    // A click on a key of the small window opened last, found by its object name.
    void press(std::string_view name)
    {
        // Stops here when no window has been opened yet, as the loop below reads its parts.
        QVERIFY(screen.lastWindow);
        for (const board::WindowPart &part : screen.lastWindow->parts) {
            // The kind is compared as well as the name, so a label or other part that shares a
            // key's name is not pressed. The key's own intent goes to the board, which also tests
            // that the window model carries the right one.
            if (part.kind == board::PartKind::Key && part.name == name) {
                board.act(part.intent);
                screen.runPending();
                return;
            }
        }
        QFAIL("no such key");
    }
    // Answers the shown guess for a player whose number is `mine`, from the keypad.
    gameflow::Judgement answer(std::string_view mine)
    {
        // The signs are typed one key at a time: 2 plus and 1 minus become "++-". With no signs
        // nothing is typed and the answer stays at the "0 +" and "0 -" it starts from. Confirming
        // is left to the caller, who gets the counts back to compare with the lit keys.
        const gameflow::Judgement signs = gameflow::judgeNumber(guess(), mine);
        type(std::string(std::size_t(signs.plus), '+') + std::string(std::size_t(signs.minus), '-'));
        return signs;
    }
    // An empty string stands for silence, since back() must not be called on an empty list.
    std::string lastSpoken() const { return screen.spoken.empty() ? std::string() : screen.spoken.back(); }
};

// What the screen shows is what the board says: no change went unlisted.
void checkDrawn(const Game &game)
{
    // Compared control by control so that a failure can name the one that differs. The board's
    // view is the reference; the screen's copy falls behind if the board changes a control without
    // telling the screen to redraw it.
    for (const board::Control &c : board::mainWindow().controls) {
        const board::ControlState &view = game.board.view()[c.id];
        const board::ControlState &shown = game.shown(c.id);
        QVERIFY2(view == shown, qPrintable(QString::fromUtf8(c.name.data(), qsizetype(c.name.size()))));
    }
}

// Which keys are on, and which display is light, for the keypad in use.
void checkKeypads(const Game &game, bool digitsOn, bool signsOn)
{
    // One flag rules each side: the first the player's keys and display, the second the
    // computer's. Both false is the state with no game running, before the first one and after an
    // outcome.
    for (const board::Control &c : board::mainWindow().controls) {
        const board::ControlState &shown = game.shown(c.id);
        const QString name = QString::fromUtf8(c.name.data(), qsizetype(c.name.size()));
        if (c.kind == board::Kind::Display) {
            QCOMPARE(shown.active, c.side == board::Side::Player ? digitsOn : signsOn);
            QCOMPARE(board::background(c, shown),
                     shown.active ? board::colours::kDisplayActive : board::colours::kDisplayInactive);
        }
        // Just the keys are held to the enabled rule; titles, frames, panels and the status line
        // are passed over.
        const bool key = c.kind == board::Kind::DigitKey || c.kind == board::Kind::PlusKey
                         || c.kind == board::Kind::MinusKey || c.kind == board::Kind::Key;
        if (key)
            QVERIFY2(shown.enabled == (c.side == board::Side::Player ? digitsOn : signsOn), qPrintable(name));
    }
}

// The answer lit on the sign keypad: exactly one key of each column.
void checkAnswerLit(const Game &game, int plus, int minus)
{
    // Counts run from 0 to 4, so passing -1 matches none of them and asks for a column with no key
    // lit. The tests use that for the times when no answer is being given.
    for (int count = 0; count < 5; ++count) {
        QCOMPARE(game.shown(board::plusKey(count)).marked, count == plus);
        QCOMPARE(game.shown(board::minusKey(count)).marked, count == minus);
    }
}

}  // namespace

// Each slot with a _data partner runs once for every row of that partner's table. Tests that play
// build their own Game, so no state passes from one row or test to the next.
class BoardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWindowStartsFromTheLayout();
    void everyValidNumberCanBeTyped();
    void refusalsAreToldAndChangeNothing_data();
    void refusalsAreToldAndChangeNothing();
    void theDigitKeypadByClicks_data();
    void theDigitKeypadByClicks();
    void theKeypadCountsAnAnswer_data();
    void theKeypadCountsAnAnswer();
    void aHeldKeyIsOnePress_data();
    void aHeldKeyIsOnePress();
    void wholeGames_data();
    void wholeGames();
    void inconsistentAnswersStartAgain();
    void aRepeatedNumberStaysInTheEntry_data();
    void aRepeatedNumberStaysInTheEntry();
    void menuCommandsOpenTheirWindows();
    void historyLines_data();
    void historyLines();
    void aWindowFitsTheRoom_data();
    void aWindowFitsTheRoom();
};

void BoardTests::theWindowStartsFromTheLayout()
{
    Game game(1234);
    checkDrawn(game);
    // Before the first game neither keypad is on.
    checkKeypads(game, false, false);
    for (const board::Control &c : board::mainWindow().controls) {
        const board::ControlState &shown = game.shown(c.id);
        QVERIFY(!shown.marked);
        QVERIFY(shown.lines.empty());
        // Keys and titles carry their captions; a sign key's is its count and sign.
        if (c.kind == board::Kind::PlusKey)
            QCOMPARE(q(shown.text), QString::number(c.index) + QStringLiteral(" +"));
        else if (c.kind == board::Kind::Key || c.kind == board::Kind::Title || c.kind == board::Kind::Frame)
            QCOMPARE(shown.text, std::string(board::text(c.caption)));
        else if (c.kind == board::Kind::Display || c.kind == board::Kind::Status)
            QVERIFY(shown.text.empty());
    }
    // Starting the board, which Game does on construction, is silent; the first news comes with
    // the first new game.
    QVERIFY(game.screen.spoken.empty());

    game.act(Action::NewGame);
    checkDrawn(game);
    checkKeypads(game, true, false);
    // The whole list is compared, so a second message would fail here too.
    QCOMPARE(game.screen.spoken, std::vector<std::string>{told(TextId::NewsNewGame) + "."});
    // The menu leaves no control focused; the new game gives the keyboard a place.
    QCOMPARE(game.screen.focus, ControlId::ConfirmNumber);
}

// Every valid number, typed on the keypad: the entry shows it, its digits' keys and
// no others are marked, Confirm Number has the focus, and C takes it back digit by
// digit; no invalid digit gets in on the way.
void BoardTests::everyValidNumberCanBeTyped()
{
    // One game serves for all the numbers: nothing is ever confirmed, so the turn stays the
    // player's, and clearing at the end of each pass gives the next number an empty entry.
    Game game(1234);
    game.act(Action::NewGame);
    for (const engine::Candidate &number : testing::allValidNumbers()) {
        const std::string text = number.text();
        for (char c : text) {
            for (int other = 0; other < 10; ++other) {
                // A digit the rule refuses now changes nothing.
                const std::string before = game.entry();
                // Only digits that may not follow are tried here, as an allowed one would change
                // the entry. On an empty entry that covers 0; after "12" it covers 1 and 2.
                if (!gameflow::mayFollow(before, char('0' + other))) {
                    game.type(std::string(1, char('0' + other)));
                    QCOMPARE(game.entry(), before);
                }
            }
            // Focus is taken away before every digit, so the check after it proves that this digit
            // brought the focus back and not an earlier one.
            game.screen.focus = ControlId::None;
            game.type(std::string(1, c));
            QCOMPARE(game.screen.focus, ControlId::ConfirmNumber);
        }
        QCOMPARE(game.entry(), text);
        for (int digit = 0; digit < 10; ++digit)
            QCOMPARE(game.shown(board::digitKey(digit)).marked, text.find(char('0' + digit)) != std::string::npos);
        QCOMPARE(game.lastSpoken(), told(TextId::NewsEntry, {text}) + ".");
        // The decimal point takes back the last digit only: 1023 becomes 102 and the key of 3 is
        // free again, while the other three digits stay in the entry.
        game.type(".");
        QCOMPARE(game.entry(), text.substr(0, 3));
        QVERIFY(!game.shown(board::digitKey(text.back() - '0')).marked);
        game.act(Action::ClearAll);
        QVERIFY(game.entry().empty());
        QCOMPARE(game.lastSpoken(), told(TextId::NewsEntryEmpty) + ".");
    }
    // Checked once at the end, after all the typing and clearing, so a redraw left out along the
    // way would still show unless a later one covered it.
    checkDrawn(game);
}

// Each row types a valid start and then one thing the board must refuse. The spoken text is stored
// without its full stop, which the test adds.
void BoardTests::refusalsAreToldAndChangeNothing_data()
{
    QTest::addColumn<QString>("keys");  // typed before the refused key
    QTest::addColumn<int>("refused");   // KeyKind of the refused key, or -1 for Enter
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("a fifth digit") << u"1234"_s << int(KeyKind::KeypadDigit) << 5 << q(told(TextId::RefuseFifthDigit));
    // The refusal names the digit, so the expected text is filled with the same 2 that is sent.
    QTest::newRow("a used digit") << u"12"_s << int(KeyKind::KeypadDigit) << 2
                                  << q(told(TextId::RefuseUsedDigit, {"2"}));
    QTest::newRow("0 first") << QString() << int(KeyKind::KeypadDigit) << 0 << q(told(TextId::RefuseLeadingZero));
    QTest::newRow("a main-row digit") << u"12"_s << int(KeyKind::MainRowDigit) << 3 << q(told(TextId::RefuseMainRow));
    QTest::newRow("Enter on three digits") << u"123"_s << -1 << 0 << q(told(TextId::RefuseShortEntry));
    QTest::newRow("Enter on nothing") << QString() << -1 << 0 << q(told(TextId::RefuseShortEntry));
}

void BoardTests::refusalsAreToldAndChangeNothing()
{
    QFETCH(QString, keys);
    QFETCH(int, refused);
    QFETCH(int, digit);
    QFETCH(QString, spoken);

    Game game(1234);
    game.act(Action::NewGame);
    game.type(keys.toStdString());
    // A copy taken after the valid keys, so any difference found later comes from the refused key
    // alone.
    const board::View before = game.board.view();
    const int refreshes = game.screen.refreshes;
    // The rows with -1 confirm by the action itself, so they do not depend on which control has
    // the focus.
    if (refused < 0)
        game.act(Action::ConfirmNumber);
    else
        game.key(KeyKind(refused), digit);
    QCOMPARE(q(game.lastSpoken()), spoken + u'.');
    // A refusal is spoken but must not cause a redraw: the count of refreshes stays where it was.
    QCOMPARE(game.screen.refreshes, refreshes);  // nothing to draw
    QVERIFY(game.board.view().controls == before.controls);
    // An entry that is too short must not use up a turn.
    QCOMPARE(game.board.controller().state().playerTurn, 0);
}

void BoardTests::theDigitKeypadByClicks_data()
{
    // Captions are separated by single spaces because "CA" has two letters; without the spaces it
    // could not be told from C followed by something else.
    QTest::addColumn<QString>("keys");  // captions, clicked one after another
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("used");  // digits whose keys are marked used

    QTest::newRow("0 first is refused") << u"0"_s << u""_s << u""_s;
    QTest::newRow("1 then 0 gives 10") << u"1 0"_s << u"10"_s << u"01"_s;
    QTest::newRow("a repeated 5 is refused, its key stays used") << u"5 5"_s << u"5"_s << u"5"_s;
    QTest::newRow("a fifth digit is refused") << u"1 2 3 4 5"_s << u"1234"_s << u"1234"_s;
    // Deleting frees just the digit taken off, so the used keys go from 0, 1, 2, 3 to 0, 1, 2.
    QTest::newRow("C on 1023 frees the 3") << u"1 0 2 3 C"_s << u"102"_s << u"012"_s;
    QTest::newRow("C on 10 frees the 0") << u"1 0 C"_s << u"1"_s << u"1"_s;
    QTest::newRow("C on an empty display changes nothing") << u"C"_s << u""_s << u""_s;
    // The rule about a leading 0 looks at the entry as it is now, not at what was typed before the
    // deletion.
    QTest::newRow("C to empty, then 0 is a leading 0 again") << u"1 C 0"_s << u""_s << u""_s;
    QTest::newRow("a freed digit can be typed again") << u"1 2 C 2"_s << u"12"_s << u"12"_s;
    QTest::newRow("CA restores every key") << u"9 8 7 6 CA"_s << u""_s << u""_s;
    QTest::newRow("CA, then a fresh number") << u"9 8 CA 8 9"_s << u"89"_s << u"89"_s;
}

void BoardTests::theDigitKeypadByClicks()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QString, used);

    Game game(1234);
    game.act(Action::NewGame);
    for (const QString &caption : keys.split(u' ')) {
        if (caption == u"C")
            game.act(Action::Delete);
        else if (caption == u"CA")
            game.act(Action::ClearAll);
        else
            game.act(Action::Digit, caption.toInt());
    }
    QCOMPARE(q(game.entry()), display);
    // Collected from 0 upwards, so the table has to list used digits in rising order whatever
    // order they were clicked in: 9 then 8 would be written "89".
    QString marked;
    for (int digit = 0; digit < 10; ++digit)
        if (game.shown(board::digitKey(digit)).marked)
            marked += QChar(u'0' + digit);
    QCOMPARE(marked, used);
    checkDrawn(game);
}

// The rows tell keypad counts apart from clicks. A keypad sign raises its own count, up to 4, and
// lights the key for it; a click lights a key without touching the count. The decimal point sets
// both counts back to 0.
void BoardTests::theKeypadCountsAnAnswer_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("plus");
    QTest::addColumn<int>("minus");

    QTest::newRow("none pressed: 0 + and 0 -") << QString() << 0 << 0;
    QTest::newRow("plus twice and minus once") << u"++-"_s << 2 << 1;
    QTest::newRow("a fifth plus keeps 4 +") << u"+++++"_s << 4 << 0;
    QTest::newRow("four minus give 4 -") << u"----"_s << 0 << 4;
    QTest::newRow("a fifth minus keeps 4 -") << u"-----"_s << 0 << 4;
    QTest::newRow("a click on 4 -") << u"m4"_s << 0 << 4;
    QTest::newRow("clicks on 1 - to 4 -, the last stays") << u"m1m2m3m4"_s << 0 << 4;
    // The click lights 3 + but the count is still 0, so the plus key makes it 1 and the light
    // moves to 1 +.
    QTest::newRow("a key after a click re-applies the count") << u"p3+"_s << 1 << 0;
    // The minus count becomes 1 and lights 1 -. The plus count is still 0 and is not applied, so
    // the clicked 4 + stays.
    QTest::newRow("a click keeps what no count re-applies") << u"p4-"_s << 4 << 1;
    QTest::newRow("a click after counting stands") << u"---m2"_s << 0 << 2;
    QTest::newRow("the decimal point starts again") << u"++--."_s << 0 << 0;
    QTest::newRow("counting goes on after the decimal point") << u"+++.-"_s << 0 << 1;
    // After "+" the 7 applies 1 and 0 again, "-" makes it 1 and 1, and the 9 changes nothing.
    QTest::newRow("digits only re-apply the counts") << u"+7-9"_s << 1 << 1;
}

void BoardTests::theKeypadCountsAnAnswer()
{
    QFETCH(QString, keys);
    QFETCH(int, plus);
    QFETCH(int, minus);

    Game game(1234);
    game.act(Action::NewGame);
    // Shares no digit with the secret 1234, so the game cannot end here and the computer's guess
    // has to be answered.
    game.type("5678");
    game.enter();
    QVERIFY(!game.guess().empty());
    QCOMPARE(game.screen.focus, ControlId::ConfirmSigns);
    checkKeypads(game, false, true);
    // The answer starts at "0 +" and "0 -" before any sign key is pressed, which is what the row
    // with no keys relies on.
    checkAnswerLit(game, 0, 0);
    game.type(keys.toStdString());
    checkAnswerLit(game, plus, minus);
    QCOMPARE(game.screen.focus, ControlId::ConfirmSigns);  // the counting keys do not move it
    checkDrawn(game);
}

// The second column chooses the phase: false holds the key while the number is typed, true while
// the computer's guess is answered.
void BoardTests::aHeldKeyIsOnePress_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answering");

    QTest::newRow("Enter on the number") << int(KeyKind::Enter) << false;
    QTest::newRow("Space on the number") << int(KeyKind::Space) << false;
    QTest::newRow("the decimal point on the number") << int(KeyKind::KeypadDecimal) << false;
    QTest::newRow("a digit") << int(KeyKind::KeypadDigit) << false;
    QTest::newRow("Enter on the answer") << int(KeyKind::Enter) << true;
    QTest::newRow("plus on the answer") << int(KeyKind::KeypadPlus) << true;
    QTest::newRow("minus on the answer") << int(KeyKind::KeypadMinus) << true;
}

// Holding a key sends it again and again; only the first press counts, so a held
// Enter never confirms the computer's guess as "0 +" "0 -" by itself.
void BoardTests::aHeldKeyIsOnePress()
{
    QFETCH(int, kind);
    QFETCH(bool, answering);

    Game game(1234);
    game.act(Action::NewGame);
    // Three digits leave every key something to do: a repeat that counted would add the 9, delete
    // the 7 or speak the refusal of a short entry.
    game.type("567");
    if (answering) {
        game.type("8");
        game.enter();
        // One plus leaves room in the count, so a repeated plus that got through would show as 2
        // +.
        game.type("+");
    }
    const board::View before = game.board.view();
    const auto spoken = game.screen.spoken.size();
    // The 9 goes with every kind but matters to the digit row only. Swallow is expected although
    // nothing happens, since a key passed on could still be pressed by the toolkit.
    for (int repeat = 0; repeat < 5; ++repeat)
        QCOMPARE(game.key(KeyKind(kind), 9, true), board::KeyResult::Swallow);
    QVERIFY(game.board.view().controls == before.controls);
    QCOMPARE(game.screen.spoken.size(), spoken);
    // The phase is checked as well, so a held Enter can confirm neither the number nor the answer.
    QCOMPARE(game.board.controller().phase(), answering ? gameflow::Phase::Answer : gameflow::Phase::FirstNumber);
    // Keys that neither type, count nor press may repeat: Tab moves on.
    QCOMPARE(game.key(KeyKind::Other, -1, true), board::KeyResult::PassOn);
}

void BoardTests::wholeGames_data()
{
    QTest::addColumn<int>("computer");  // the computer's secret
    QTest::addColumn<int>("player");    // the player's secret, 0: the computer's first guess
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<gameflow::Outcome>("outcome");

    // All are orders of 5, 6, 7 and 8, which share no digit with 9012, so the player cannot win by
    // accident. The computer must find 4567 before these twelve numbers run out.
    const QStringList misses{u"5678"_s, u"5687"_s, u"5768"_s, u"5786"_s, u"5867"_s, u"5876"_s,
                             u"6578"_s, u"6587"_s, u"6758"_s, u"6785"_s, u"6857"_s, u"6875"_s};
    QTest::newRow("lost: the computer finds the number first") << 9012 << 4567 << misses << gameflow::Outcome::Lost;
    // The player is right in the first round, yet the computer still gets its guess and an answer
    // to it before the game is decided.
    QTest::newRow("won: the computer's last chance misses")
        << 1234 << 9876 << QStringList{u"1234"_s} << gameflow::Outcome::Won;
    QTest::newRow("draw: both find it in the same round")
        << 1234 << 0 << QStringList{u"1234"_s} << gameflow::Outcome::Draw;
}

// A whole game from the keypad alone, Enter pressing the focused key: every history
// line, key state, focus move and piece of news as the layout and the texts say.
void BoardTests::wholeGames()
{
    QFETCH(int, computer);
    QFETCH(int, player);
    QFETCH(QStringList, guesses);
    QFETCH(gameflow::Outcome, outcome);

    // The probe has the same secret and the same scripted draws as the game played below, so its
    // first guess will come again there. Taking that guess as the player's number makes both sides
    // succeed in round one.
    if (player == 0) {  // the computer's first guess, whatever the player types
        Game probe(computer);
        probe.act(Action::NewGame);
        probe.type("5678");
        probe.enter();
        player = std::stoi(probe.guess());
    }
    // Going through int loses nothing, because a valid number never starts with 0.
    const std::string mine = std::to_string(player);
    const std::string theirs = std::to_string(computer);

    Game game(computer);
    game.act(Action::NewGame);
    // The expected history, built up beside the game: the lines are compared with the panels, the
    // entries are kept for the spoken form of the same step.
    std::vector<std::string> playerLines, computerLines;
    std::vector<gameflow::HistoryEntry> playerEntries, computerEntries;
    // The dialog can open at two points in a round: after the player's number, which leaves by the
    // break, or after the answer, which ends the loop by its condition.
    for (int round = 0; !game.screen.outcomeOpen; ++round) {
        QVERIFY2(round < guesses.size(), "the game ends before the player runs out of numbers");
        const std::string number = guesses.at(round).toStdString();
        game.type(number);
        checkKeypads(game, true, false);
        // Emptied before each Enter, so a size of 1 afterwards means that this step spoke exactly
        // one message.
        game.screen.spoken.clear();
        game.enter();

        const gameflow::Judgement judged = gameflow::judgeNumber(number, theirs);
        playerEntries.push_back({number, judged.plus, judged.minus});
        playerLines.push_back(board::historyLine(playerEntries.back()));
        QCOMPARE(game.shown(ControlId::PlayerPanel).lines, playerLines);
        QVERIFY(game.entry().empty());
        // Confirming the number empties the entry and must free its digit keys too, or the next
        // number could not use them.
        for (int digit = 0; digit < 10; ++digit)
            QVERIFY(!game.shown(board::digitKey(digit)).marked);
        QVERIFY(game.shown(ControlId::Status).text.empty());
        if (game.screen.outcomeOpen) {
            // The computer deduced the number while it thought; the step's news goes
            // with the dialog, and nothing is told before it.
            QCOMPARE(game.screen.spoken.size(), std::size_t(1));
            // The news still names a guess, and it is the player's own number. No answer is asked
            // for, so no line is added to the computer's history in this case.
            QCOMPARE(game.screen.openedWith, told(TextId::NewsHistory, {board::text(TextId::YourProgress),
                                                                        board::spokenHistoryLine(playerEntries.back())})
                                                 + ". " + told(TextId::NewsComputerGuess, {mine}) + ".");
            break;
        }

        // The computer's guess, and the answer asked for from "0 +" and "0 -".
        checkKeypads(game, false, true);
        checkAnswerLit(game, 0, 0);
        QCOMPARE(game.screen.focus, ControlId::ConfirmSigns);
        const std::string guess = game.guess();
        QCOMPARE(game.screen.spoken.size(), std::size_t(1));  // the step as one message
        QCOMPARE(game.lastSpoken(), told(TextId::NewsHistory, {board::text(TextId::YourProgress),
                                                               board::spokenHistoryLine(playerEntries.back())})
                                        + ". " + told(TextId::NewsComputerGuess, {guess}) + ".");

        // The answer is worked out from the player's number, so it is always truthful and the
        // computer never runs into a contradiction in this test.
        const gameflow::Judgement signs = game.answer(mine);
        checkAnswerLit(game, signs.plus, signs.minus);
        game.screen.spoken.clear();
        game.enter();
        computerEntries.push_back({guess, signs.plus, signs.minus});
        computerLines.push_back(board::historyLine(computerEntries.back()));
        QCOMPARE(game.shown(ControlId::ComputerPanel).lines, computerLines);
        QVERIFY(game.guess().empty());
        // When the answer ends the game, the news is the computer's last history line alone, as no
        // further guess follows.
        if (game.screen.outcomeOpen) {
            QCOMPARE(game.screen.spoken.size(), std::size_t(1));
            QCOMPARE(game.screen.openedWith,
                     told(TextId::NewsHistory,
                          {board::text(TextId::MyProgress), board::spokenHistoryLine(computerEntries.back())})
                         + ".");
        }
        if (!game.screen.outcomeOpen) {
            checkKeypads(game, true, false);
            QCOMPARE(game.screen.focus, ControlId::ConfirmNumber);
            // With the player's turn back, no sign key stays lit from the last answer.
            checkAnswerLit(game, -1, -1);
        }
        checkDrawn(game);
    }
    // Repeated after the loop because the break skips the check at the end of a round.
    checkDrawn(game);
    checkKeypads(game, false, false);

    const board::TextId captionId = board::outcomeDialog(outcome).caption;
    // Only the caption of a lost game has a place to fill: it tells the secret the player did not
    // find.
    const std::string caption =
        outcome == gameflow::Outcome::Lost ? board::fill(captionId, {theirs}) : std::string(board::text(captionId));
    QCOMPARE(q(game.screen.opened.back()), q("outcome:" + caption));
    // A beep with every guess shown, and one with the outcome.
    QCOMPARE(game.screen.beeps, int(computerLines.size()) + 1);

    // No cancel key: Escape sends nothing; YES is the default key.
    const board::WindowModel &dialog = *game.screen.lastWindow;
    QVERIFY(!dialog.escape && !dialog.closed);
    // defaultKey is an index into the window's parts, so the part it points to is checked by its
    // caption.
    QCOMPARE(q(dialog.parts.at(std::size_t(dialog.defaultKey)).text), u"YES"_s);

    // YES: a new game, the dialog gone, the number keypad on with the focus.
    game.screen.spoken.clear();
    // The key is found by its object name, while the check above went by its caption.
    game.press("Command1");
    QVERIFY(!game.screen.outcomeOpen);
    checkKeypads(game, true, false);
    QCOMPARE(game.screen.focus, ControlId::ConfirmNumber);
    QVERIFY(game.shown(ControlId::PlayerPanel).lines.empty());
    QCOMPARE(game.screen.spoken, std::vector<std::string>{told(TextId::NewsNewGame) + "."});
    checkDrawn(game);
}

// Answers that no number can fit: the message, then a new game when it is closed.
void BoardTests::inconsistentAnswersStartAgain()
{
    Game game(1234);
    game.act(Action::NewGame);
    // None shares a digit with the secret 1234, so the player cannot end the game before the
    // contradiction shows.
    const QStringList guesses{u"5678"_s, u"5687"_s, u"5768"_s, u"5786"_s, u"5867"_s, u"5876"_s};
    std::string last;
    for (int round = 0; !game.screen.messageOpen; ++round) {
        QVERIFY(round < guesses.size());
        last = guesses.at(round).toStdString();
        game.type(last);
        game.enter();
        // The contradiction comes to light while the computer looks for its next guess, so the
        // message opens after the player's number and there is nothing to answer.
        if (game.screen.messageOpen)
            break;
        // Each such answer rules out the four digits of a guess. If the second guess fits the
        // first answer, eight digits are gone after two rounds, and the two left cannot make a
        // number of four different digits.
        game.enter();  // "0 +" and "0 -" to every guess: no number fits for long
    }
    // Written out in full and not taken from the catalogue, so this test also holds the wording
    // and the line break.
    QCOMPARE(q(game.screen.opened.back()),
             u"message:No valid number matches the information you gave!\nPlease be more careful next time."_s);
    // The step's news goes with the message: the player's last line, no guess.
    QCOMPARE(game.screen.openedWith,
             told(TextId::NewsHistory, {board::text(TextId::YourProgress), board::spokenHistoryLine({last, 0, 0})})
                 + ".");
    // While the message is open the sign keypad is still on but no key is lit; closing the message
    // starts the new game and switches to the digits.
    checkKeypads(game, false, true);
    checkAnswerLit(game, -1, -1);
    game.press("ok");
    QCOMPARE(game.board.controller().phase(), gameflow::Phase::FirstNumber);
    checkKeypads(game, true, false);
    QCOMPARE(game.lastSpoken(), told(TextId::NewsNewGame) + ".");
    checkDrawn(game);
}

void BoardTests::aRepeatedNumberStaysInTheEntry_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("by its OK key") << u"OK"_s;
    QTest::newRow("by Escape") << u"Escape"_s;
    QTest::newRow("from its title bar") << u"title bar"_s;
}

void BoardTests::aRepeatedNumberStaysInTheEntry()
{
    QFETCH(QString, closing);
    Game game(1234);
    game.act(Action::NewGame);
    game.type("5678");
    game.enter();
    // Confirms "0 +" and "0 -" for the computer's guess unchanged, just to get back to the
    // player's turn.
    game.enter();
    game.type("5678");
    game.screen.spoken.clear();
    game.enter();
    QCOMPARE(q(game.screen.opened.back()), q("message:" + std::string(board::text(TextId::RepeatedNumber))));
    QCOMPARE(game.entry(), std::string("5678"));
    // Only the first 5678 has counted; the repeated one does not use up a turn.
    QCOMPARE(game.board.controller().state().playerTurn, 1);
    // A copy, so the ways to close the window can still be read after the screen has let go of it.
    const board::WindowModel box = *game.screen.lastWindow;
    QVERIFY(box.modal);
    if (closing == u"OK") {
        game.press("ok");
    } else if (closing == u"Escape") {
        // Escape and the title bar each have an intent of their own in the model. They go straight
        // to the board, so the pending work is run once below for all three ways.
        game.board.act(*box.escape);
    } else {
        // The order matters: here the window is already gone from the screen when the board hears
        // of it, whereas with OK and Escape the board has it closed.
        game.screen.closeWindow(box.id);  // the window system closed it
        game.board.act(*box.closed);
    }
    game.screen.runPending();
    QVERIFY(!game.screen.messageOpen);
    // Closing the message says again which number is in the entry, since it was kept and not
    // cleared.
    QCOMPARE(game.lastSpoken(), told(TextId::NewsEntryKept, {"5678"}) + ".");
    QCOMPARE(game.entry(), std::string("5678"));
    checkKeypads(game, true, false);
    checkDrawn(game);
}

void BoardTests::menuCommandsOpenTheirWindows()
{
    Game game(1234);
    game.act(Action::Help);
    game.act(Action::About);
    // Both windows are open at once: opening About does not close Help.
    QCOMPARE(game.screen.opened, (std::vector<std::string>{"help", "about"}));
    QCOMPARE(game.board.controller().phase(), gameflow::Phase::NoGame);  // they change nothing
    // About's OK and Help's Escape close them.
    game.press("cmdOK");
    // About was opened last, so press() finds its key; closing it must leave Help alone.
    QVERIFY(!game.screen.open.contains(board::WindowId::About));
    QVERIFY(game.screen.open.contains(board::WindowId::Help));
    // The last window recorded was About, so the intent for Help is taken from a fresh model of
    // its window.
    game.board.act(*board::helpWindowModel().escape);
    QVERIFY(game.screen.open.empty());
    game.act(Action::Exit);
    QVERIFY(game.screen.ended);
    game.act(Action::NewGame);  // nothing moves once the program is ending
    QCOMPARE(game.board.controller().phase(), gameflow::Phase::NoGame);
}

// A line is a space, the number, a space, the plus signs run together, then " -" for each minus.
// For 5678 with 0 and 2 that is " 5678 " followed by " - -", which gives the two spaces in the
// middle.
void BoardTests::historyLines_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("plus");
    QTest::addColumn<int>("minus");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("plus signs first, then one \" -\" per minus")
        << u"6241"_s << 1 << 2 << u" 6241 + - -"_s << u"6241, 1 plus, 2 minus"_s;
    QTest::newRow("minus only leaves two spaces after the number")
        << u"5678"_s << 0 << 2 << u" 5678  - -"_s << u"5678, 2 minus"_s;
    QTest::newRow("four plus") << u"1023"_s << 4 << 0 << u" 1023 ++++"_s << u"1023, 4 plus"_s;
    // The spoken form leaves out a count of 0, so it needs words of its own when both are 0.
    QTest::newRow("nothing in common ends with the space") << u"1234"_s << 0 << 0 << u" 1234 "_s << u"1234, no signs"_s;
    QTest::newRow("two and two") << u"1243"_s << 2 << 2 << u" 1243 ++ - -"_s << u"1243, 2 plus, 2 minus"_s;
}

void BoardTests::historyLines()
{
    QFETCH(QString, number);
    QFETCH(int, plus);
    QFETCH(int, minus);
    QFETCH(QString, line);
    QFETCH(QString, spoken);
    // One entry feeds both forms, so the written and the spoken line are checked against the same
    // counts.
    const gameflow::HistoryEntry entry{number.toStdString(), plus, minus};
    QCOMPARE(q(board::historyLine(entry)), line);
    QCOMPARE(q(board::spokenHistoryLine(entry)), spoken);
}

void BoardTests::aWindowFitsTheRoom_data()
{
    // Help's 901 x 546 pixels, a scroll bar of 16.
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("fitted");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("room enough: the full size, no bar") << QSize(1280, 1000) << QSize(901, 546) << false << false;
    // The limit itself still fits: a bar appears only when the room is smaller than the content.
    QTest::newRow("exactly the room") << QSize(901, 546) << QSize(901, 546) << false << false;
    // The bar below takes 16 pixels of height: 546 + 16 = 562, and as the room has 1000 the window
    // grows by it.
    QTest::newRow("too narrow: the full height and a bar below")
        << QSize(640, 1000) << QSize(640, 562) << true << false;
    // The bar beside adds to the width in the same way: 901 + 16 = 917, which is within 1280.
    QTest::newRow("too low: the full width and a bar beside") << QSize(1280, 400) << QSize(917, 400) << false << true;
    // 901 would fit into 910 by itself, but the bar beside needs 917. So the second bar is there
    // only because of the first, and the window takes the whole room.
    QTest::newRow("too low, and then too narrow for the bar beside")
        << QSize(910, 400) << QSize(910, 400) << true << true;
    QTest::newRow("too small both ways") << QSize(600, 400) << QSize(600, 400) << true << true;
}

void BoardTests::aWindowFitsTheRoom()
{
    QFETCH(QSize, room);
    QFETCH(QSize, fitted);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    // Plain numbers in and out, so the sizes can be tested with no real window or screen; 16 is
    // the thickness of a bar in every row.
    const board::Fit fit = board::fitToRoom(901, 546, room.width(), room.height(), 16);
    QCOMPARE(QSize(fit.width, fit.height), fitted);
    QCOMPARE(fit.horizontalBar, horizontal);
    QCOMPARE(fit.verticalBar, vertical);
}

// No GUI application is started: the recording screen stands where a real window would be, so the
// tests run without a display.
QTEST_GUILESS_MAIN(BoardTests)
#include "board_tests.moc"
