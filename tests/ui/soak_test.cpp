// Soak test of the real main window: a seeded random player clicks and types for
// thousands of events over hundreds of games, mostly sensibly (valid numbers,
// honest answers), sometimes badly (contradictions, repeats, keys of the wrong
// keypad, Game > New at any moment), and after every event checks what a player
// relies on.
//
//   TARVIK_TEST_SEED=n    replays a run (the seed is printed at the start)
//   TARVIK_SOAK_EVENTS=n  events to play (default 20000)

#include "engine/candidate.h"
#include "engine/random.h"
#include "gameflow/controller.h"
#include "gameflow/entry.h"
#include "gameflow/gamestate.h"
#include "ui/mainwindow.h"
#include "ui/progresspanel.h"
#include "support/seed.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace tarvik;
using gameflow::Phase;

namespace {

const QColor kDigitNormal(0xC0, 0xC0, 0xFF);
const QColor kDigitUsed(0x80, 0x80, 0xFF);
const QColor kSignNormal(0xFF, 0xC0, 0xC0);
const QColor kSignSelected(0xFF, 0x80, 0x80);
const QColor kDisplayActive(0xE0, 0xE0, 0xE0);
const QColor kDisplayInactive(0xC0, 0xC0, 0xC0);

// A key's flat colour, as its style sheet paints it.
QColor keyColour(const QPushButton *key)
{
    static const QRegularExpression background(QStringLiteral("background-color:\\s*(#[0-9a-fA-F]{6})"));
    const QRegularExpressionMatch match = background.match(key->styleSheet());
    return match.hasMatch() ? QColor(match.captured(1)) : QColor();
}

QColor displayColour(const QLabel *display)
{
    return display->palette().color(QPalette::Window);
}

// Plus and minus signs of a history line " 1234 ++ - -".
std::pair<int, int> lineSigns(const QString &line)
{
    const QString signs = line.mid(6);
    return {int(signs.count(u'+')), int(signs.count(u'-'))};
}

engine::Candidate candidateOf(const QString &text)
{
    return *engine::Candidate::parse(text.toStdString());
}

QString textOf(const engine::Candidate &number)
{
    return QString::fromStdString(number.text());
}

enum class Ending { None, Lost, Won, Draw, Inconsistent };

const char *endingName(Ending ending)
{
    switch (ending) {
    case Ending::Lost: return "lost";
    case Ending::Won: return "won";
    case Ending::Draw: return "draw";
    case Ending::Inconsistent: return "inconsistent";
    case Ending::None: break;
    }
    return "none";
}

// What a start of a game may follow.
enum class Starter { None, NewGame, Yes, Acknowledge };

class SoakPlayer {
public:
    SoakPlayer(ui::MainWindow &window, std::uint32_t seed) : window_(window), random_(seed) { findControls(); }

    void run(long events);
    QString failure() const { return failure_; }
    QString summary() const;
    long games() const { return games_; }
    long endings(Ending ending) const { return endingCount_[static_cast<int>(ending)]; }

private:
    // One game as the player sees it.
    struct Game {
        engine::Candidate mySecret;     // the number the player answers for
        bool sloppy = false;            // gives wrong and impossible answers now and then
        Ending ending = Ending::None;
        std::set<QString> computerGuesses;
    };

    void findControls();
    QPushButton *key(const char *name) const;

    // Events of the player.
    void act();
    void sensibleAction();
    void badAction();
    void typeNumber();
    void answerGuess();
    void answerOutcome(QDialog *dialog);
    void activate(QWidget *window);
    void clickKey(QPushButton *key);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void newGame();
    void queueInput();
    void settle();

    // Checks after every event.
    void check();
    void checkEntry();
    void checkKeypads(Phase phase);
    void checkPanels();
    void checkComputerGuesses(Phase phase);
    void checkGameCourse(Phase phase);
    QString snapshot() const;
    void recordEnding(Ending ending);
    void startTracking();
    void fail(const QString &what);

    QDialog *visibleOutcome() const;
    QMessageBox *visibleMessage() const;
    std::pair<int, int> highlightedSigns() const;
    const gameflow::Controller &controller() const { return window_.controller(); }

    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    engine::Candidate anyNumber() { return engine::Candidate::fromValue(validNumbers_[below(int(validNumbers_.size()))]); }

    ui::MainWindow &window_;
    std::mt19937 random_;
    std::vector<int> validNumbers_;

    std::array<QPushButton *, 10> digitKeys_{};
    std::array<QPushButton *, 5> plusKeys_{};
    std::array<QPushButton *, 5> minusKeys_{};
    QPushButton *deleteKey_ = nullptr;
    QPushButton *clearKey_ = nullptr;
    QPushButton *confirmNumber_ = nullptr;
    QPushButton *confirmSigns_ = nullptr;
    std::vector<QPushButton *> allKeys_;
    QLabel *entry_ = nullptr;
    QLabel *computerGuess_ = nullptr;
    QLabel *status_ = nullptr;
    ui::ProgressPanel *playerPanel_ = nullptr;
    ui::ProgressPanel *computerPanel_ = nullptr;
    QAction *newGameAction_ = nullptr;
    QAction *helpAction_ = nullptr;
    QAction *aboutAction_ = nullptr;

    // The player's intentions for the current turn.
    QString plannedNumber_;
    std::optional<std::pair<int, int>> plannedAnswer_;
    int plannedFor_ = -1;  // computer turn the planned answer is for
    std::vector<Qt::Key> keypadAnswer_;

    // What the last event did, for the checks.
    Starter starter_ = Starter::None;
    std::pair<int, int> signsBeforeConfirm_{-1, -1};
    bool confirmingSigns_ = false;

    // Observed course.
    std::optional<Game> game_;
    Phase lastPhase_ = Phase::NoGame;
    int lastAnswered_ = 0;
    QStringList frozenPlayerLines_, frozenComputerLines_;
    QString frozenGuess_;

    long events_ = 0;
    long queued_ = 0;  // inputs delivered by the event loop, not counted as events
    long games_ = 0;
    long abandoned_ = 0;
    std::array<long, 5> endingCount_{};
    QString failure_;
};

void SoakPlayer::findControls()
{
    for (int value = 1000; value <= 9999; ++value) {
        if (engine::Candidate::fromValue(value).isValid())
            validNumbers_.push_back(value);
    }
    for (int digit = 1; digit <= 9; ++digit)
        digitKeys_[digit] = key(QByteArray("Command" + QByteArray::number(digit)).constData());
    digitKeys_[0] = key("Command10");
    const char *plusNames[] = {"Command22", "Command13", "Command16", "Command18", "Command20"};
    const char *minusNames[] = {"Command21", "Command14", "Command15", "Command17", "Command19"};
    for (int count = 0; count < 5; ++count) {
        plusKeys_[count] = key(plusNames[count]);
        minusKeys_[count] = key(minusNames[count]);
    }
    deleteKey_ = key("Command11");
    clearKey_ = key("Command24");
    confirmNumber_ = key("Command12");
    confirmSigns_ = key("Command23");
    for (int n = 1; n <= 24; ++n)
        allKeys_.push_back(key(QByteArray("Command" + QByteArray::number(n)).constData()));

    entry_ = window_.findChild<QLabel *>(QStringLiteral("Label10"));
    computerGuess_ = window_.findChild<QLabel *>(QStringLiteral("Label8"));
    status_ = window_.findChild<QLabel *>(QStringLiteral("Label6"));
    playerPanel_ = window_.findChild<ui::ProgressPanel *>(QStringLiteral("Picture1"));
    computerPanel_ = window_.findChild<ui::ProgressPanel *>(QStringLiteral("Picture2"));
    newGameAction_ = window_.findChild<QAction *>(QStringLiteral("newgame"));
    helpAction_ = window_.findChild<QAction *>(QStringLiteral("help"));
    aboutAction_ = window_.findChild<QAction *>(QStringLiteral("about"));
    if (!entry_ || !computerGuess_ || !status_ || !playerPanel_ || !computerPanel_ || !newGameAction_
        || !helpAction_ || !aboutAction_)
        fail(QStringLiteral("a control of the main window is missing"));
}

QPushButton *SoakPlayer::key(const char *name) const
{
    auto *found = window_.findChild<QPushButton *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no key %s in the main window", name);
    return found;
}

void SoakPlayer::fail(const QString &what)
{
    if (failure_.isEmpty()) {
        const gameflow::GameState &state = controller().state();
        failure_ = QStringLiteral("event %1, game %2 (phase %3, secret %4, player turn %5, computer turn %6, "
                                  "entry \"%7\"): %8")
                       .arg(events_)
                       .arg(games_)
                       .arg(int(controller().phase()))
                       .arg(QString::fromStdString(state.secretNumber))
                       .arg(state.playerTurn)
                       .arg(controller().engine().computerTurn())
                       .arg(entry_ ? entry_->text() : QString(), what);
    }
}

QDialog *SoakPlayer::visibleOutcome() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QString name = widget->objectName();
        if (widget->isVisible()
            && (name == u"frmUlost" || name == u"frmUwin" || name == u"MMdraw"))
            return qobject_cast<QDialog *>(widget);
    }
    return nullptr;
}

QMessageBox *SoakPlayer::visibleMessage() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

std::pair<int, int> SoakPlayer::highlightedSigns() const
{
    int plus = -1, minus = -1;
    for (int count = 0; count < 5; ++count) {
        if (keyColour(plusKeys_[count]) == kSignSelected)
            plus = count;
        if (keyColour(minusKeys_[count]) == kSignSelected)
            minus = count;
    }
    return {plus, minus};
}

// ---- The player --------------------------------------------------------------

void SoakPlayer::run(long events)
{
    check();
    for (events_ = 1; events_ <= events && failure_.isEmpty(); ++events_) {
        starter_ = Starter::None;
        confirmingSigns_ = false;
        const bool thinking = controller().phase() == Phase::Thinking;
        const QString before = snapshot();
        act();
        // Input while the computer thinks is ignored: nothing on the window moves.
        if (thinking && controller().phase() == Phase::Thinking && starter_ == Starter::None
            && snapshot() != before)
            fail(QStringLiteral("input while the computer thinks changed the window"));
        // Input given while the computer thinks reaches the window only afterwards,
        // between the steps of the analysis, and before anything the player does next.
        const bool queue = controller().phase() == Phase::Thinking && chance() < 0.25;
        if (queue)
            queueInput();
        // Mostly the event loop runs between two events; sometimes the next event
        // comes while the computer is still about to think.
        if (queue || chance() < 0.8)
            settle();
        check();
    }
    --events_;  // the last game is left as it stands
}

void SoakPlayer::queueInput()
{
    // Delivered as the window system would: a message box open by then blocks them.
    static const Qt::Key keys[] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Period, Qt::Key_3, Qt::Key_Enter};
    for (int n = 1 + below(3); n > 0; --n) {
        ++queued_;
        if (chance() < 0.5) {
            QPointer<QPushButton> key = allKeys_[below(int(allKeys_.size()))];
            QTimer::singleShot(0, &window_, [this, key] {
                if (key && !visibleMessage())
                    QTest::mouseClick(key, Qt::LeftButton);
            });
        } else {
            // The key goes to what has the focus in the main window now.
            QWidget *focus = QApplication::focusWidget();
            QPointer<QWidget> target = focus && focus->window() == &window_ ? focus : &window_;
            const Qt::Key key = keys[below(5)];
            QTimer::singleShot(0, &window_, [this, target, key] {
                if (target && !visibleMessage())
                    QTest::keyClick(target, key, Qt::KeypadModifier);
            });
        }
    }
}

void SoakPlayer::settle()
{
    QCoreApplication::processEvents();
    // The analysis runs from a zero-delay timer: it must be over after a few rounds.
    for (int round = 0; round < 10 && controller().phase() == Phase::Thinking; ++round)
        QCoreApplication::processEvents();
    if (controller().phase() == Phase::Thinking)
        fail(QStringLiteral("the computer is still thinking after ten rounds of the event loop"));
}

void SoakPlayer::act()
{
    if (QMessageBox *box = visibleMessage()) {
        // The box is modal: the player answers it before anything else.
        if (box->objectName() == u"inconsistentAnswers")
            starter_ = Starter::Acknowledge;
        activate(box);
        if (chance() < 0.7)
            clickKey(qobject_cast<QPushButton *>(box->button(QMessageBox::Ok)));
        else
            QTest::keyClick(box, chance() < 0.5 ? Qt::Key_Escape : Qt::Key_Return);
        if (box->isVisible())
            fail(QStringLiteral("the message box stays open after OK"));
        return;
    }
    if (QDialog *dialog = visibleOutcome(); dialog && chance() < 0.8) {
        answerOutcome(dialog);
        return;
    }
    if (chance() < 0.12)
        badAction();
    else
        sensibleAction();
}

void SoakPlayer::answerOutcome(QDialog *dialog)
{
    // Keys go to the active window: the player brings the dialog to the front first.
    activate(dialog);
    const double r = chance();
    if (r < 0.6) {
        starter_ = Starter::Yes;
        clickKey(dialog->findChild<QPushButton *>(QStringLiteral("Command1")));
    } else if (r < 0.9) {
        // Enter is YES, the default key; never risk NO, which ends the program.
        QWidget *focus = dialog->focusWidget();
        if (focus && focus->objectName() == u"Command2")
            return;
        starter_ = Starter::Yes;
        QTest::keyClick(focus ? focus : dialog, chance() < 0.5 ? Qt::Key_Return : Qt::Key_Enter,
                        chance() < 0.5 ? Qt::KeypadModifier : Qt::NoModifier);
    } else {
        // Escape does nothing there; the title bar's close button closes only the dialog,
        // and the game stays over.
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (visibleOutcome() != dialog)
            fail(QStringLiteral("Escape closed %1").arg(dialog->objectName()));
        if (chance() < 0.5)
            return;
        dialog->close();
        if (QDialog *open = visibleOutcome())
            fail(QStringLiteral("%1 stays open after the close button closed %2")
                     .arg(open->objectName(), dialog == open ? QStringLiteral("it") : dialog->objectName()));
        if (controller().phase() != Phase::GameOver)
            fail(QStringLiteral("closing the outcome dialog changed the game"));
        return;
    }
    if (controller().phase() != Phase::FirstNumber || visibleOutcome())
        fail(QStringLiteral("YES in the outcome dialog did not start a new game"));
}

void SoakPlayer::activate(QWidget *window)
{
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QCoreApplication::processEvents();
    }
}

void SoakPlayer::clickKey(QPushButton *key)
{
    // A click into a window brings it to the front.
    activate(key->window());
    QTest::mouseClick(key, Qt::LeftButton);
}

void SoakPlayer::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The key goes where the keyboard focus is, as it would for the player.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target) {
        window_.activateWindow();
        QCoreApplication::processEvents();
        target = QApplication::focusWidget() ? QApplication::focusWidget() : &window_;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        && target->objectName() == u"Command2" && target->window() != &window_)
        return;  // NO would end the program
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && target->window() != &window_
        && visibleOutcome() == target->window())
        starter_ = Starter::Yes;
    QTest::keyClick(target, key, modifiers);
}

void SoakPlayer::newGame()
{
    starter_ = Starter::NewGame;
    newGameAction_->trigger();
}

void SoakPlayer::sensibleAction()
{
    // Help and About are closed again soon after they were opened.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && (widget->objectName() == u"Form2" || widget->objectName() == u"frmAbout")
            && chance() < 0.3) {
            widget->close();
            return;
        }
    }

    switch (controller().phase()) {
    case Phase::NoGame:
    case Phase::GameOver:
    case Phase::Inconsistent:
        // After an ending the player either pokes at the window or starts again.
        if (chance() < 0.5)
            newGame();
        else
            badAction();
        return;
    case Phase::Thinking:
        // Impatient players press keys while the computer thinks.
        if (chance() < 0.6) {
            settle();
        } else if (chance() < 0.5) {
            clickKey(allKeys_[below(int(allKeys_.size()))]);
        } else {
            static const Qt::Key keys[] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Period, Qt::Key_7, Qt::Key_Enter};
            pressKey(keys[below(5)], Qt::KeypadModifier);
        }
        return;
    case Phase::FirstNumber:
    case Phase::NextNumber:
        typeNumber();
        return;
    case Phase::Answer:
        answerGuess();
        return;
    }
}

void SoakPlayer::typeNumber()
{
    const gameflow::GameState &state = controller().state();
    auto tried = [&](const QString &number) {
        for (int turn = 0; turn < state.playerTurn; ++turn) {
            if (QString::fromStdString(state.playerGuesses[turn]) == number)
                return true;
        }
        return false;
    };

    if (plannedNumber_.isEmpty() || (tried(plannedNumber_) && chance() < 0.9)) {
        // Now and then straight at the computer's secret, so that games are won
        // and drawn too; else any number not tried yet.
        const QString secret = QString::fromStdString(state.secretNumber);
        if (!tried(secret) && chance() < 0.08) {
            plannedNumber_ = secret;
        } else {
            do
                plannedNumber_ = textOf(anyNumber());
            while (tried(plannedNumber_));
        }
    }

    const QString entry = entry_->text();
    if (entry == plannedNumber_) {
        if (chance() < 0.7)
            clickKey(confirmNumber_);
        else
            pressKey(chance() < 0.5 ? Qt::Key_Enter : Qt::Key_Return,
                     chance() < 0.5 ? Qt::KeypadModifier : Qt::NoModifier);
        return;
    }
    if (!plannedNumber_.startsWith(entry)) {
        // Something typed is not the plan: take it back.
        const double r = chance();
        if (r < 0.4)
            clickKey(deleteKey_);
        else if (r < 0.7)
            pressKey(Qt::Key_Period, Qt::KeypadModifier);
        else
            clickKey(clearKey_);
        return;
    }
    const int digit = plannedNumber_[entry.size()].digitValue();
    if (chance() < 0.6)
        clickKey(digitKeys_[digit]);
    else
        pressKey(Qt::Key(Qt::Key_0 + digit), Qt::KeypadModifier);
}

void SoakPlayer::answerGuess()
{
    if (!game_)
        return;
    const int turn = computerPanel_->lines().size();
    const std::optional<engine::Candidate> guess = engine::Candidate::parse(computerGuess_->text().toStdString());
    if (!guess) {
        fail(QStringLiteral("the answer phase shows no valid guess but \"%1\"").arg(computerGuess_->text()));
        return;
    }

    if (!plannedAnswer_ || plannedFor_ != turn) {
        plannedFor_ = turn;
        const engine::SignCode honest = engine::sign(*guess, game_->mySecret);
        plannedAnswer_ = {honest / 10, honest % 10};
        if (game_->sloppy && chance() < 0.3) {
            // A slip: any pair of counts, impossible ones included.
            plannedAnswer_ = {below(5), below(5)};
        }
        keypadAnswer_.clear();
        if (chance() < 0.4) {
            keypadAnswer_.push_back(Qt::Key_Period);
            for (int n = 0; n < plannedAnswer_->first; ++n)
                keypadAnswer_.push_back(Qt::Key_Plus);
            for (int n = 0; n < plannedAnswer_->second; ++n)
                keypadAnswer_.push_back(Qt::Key_Minus);
        }
    }

    if (!keypadAnswer_.empty()) {
        const Qt::Key next = keypadAnswer_.front();
        keypadAnswer_.erase(keypadAnswer_.begin());
        pressKey(next, Qt::KeypadModifier);
        return;
    }

    const auto [plus, minus] = highlightedSigns();
    if (plus == plannedAnswer_->first && minus == plannedAnswer_->second) {
        // An impossible answer is refused without a word: the player then gives the true one.
        if (!engine::isPossibleAnswer(plus, minus)) {
            const engine::SignCode honest = engine::sign(*guess, game_->mySecret);
            plannedAnswer_ = {honest / 10, honest % 10};
        }
        signsBeforeConfirm_ = {plus, minus};
        if (chance() < 0.7) {
            confirmingSigns_ = true;
            clickKey(confirmSigns_);
        } else {
            // Enter presses whichever key has the focus: Confirm Signs, or the sign key clicked last.
            pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        }
        return;
    }
    if (plus != plannedAnswer_->first)
        clickKey(plusKeys_[plannedAnswer_->first]);
    else
        clickKey(minusKeys_[plannedAnswer_->second]);
}

void SoakPlayer::badAction()
{
    static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 28> keys = {{
        {Qt::Key_0, Qt::KeypadModifier}, {Qt::Key_1, Qt::KeypadModifier}, {Qt::Key_2, Qt::KeypadModifier},
        {Qt::Key_3, Qt::KeypadModifier}, {Qt::Key_4, Qt::KeypadModifier}, {Qt::Key_5, Qt::KeypadModifier},
        {Qt::Key_6, Qt::KeypadModifier}, {Qt::Key_7, Qt::KeypadModifier}, {Qt::Key_8, Qt::KeypadModifier},
        {Qt::Key_9, Qt::KeypadModifier}, {Qt::Key_0, Qt::NoModifier},     {Qt::Key_3, Qt::NoModifier},
        {Qt::Key_5, Qt::NoModifier},     {Qt::Key_9, Qt::NoModifier},     {Qt::Key_Plus, Qt::KeypadModifier},
        {Qt::Key_Minus, Qt::KeypadModifier}, {Qt::Key_Period, Qt::KeypadModifier},
        {Qt::Key_Comma, Qt::KeypadModifier}, {Qt::Key_Plus, Qt::NoModifier}, {Qt::Key_Minus, Qt::NoModifier},
        {Qt::Key_Period, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_A, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Asterisk, Qt::KeypadModifier},
    }};

    const int kind = below(100);
    if (kind < 30) {
        clickKey(allKeys_[below(int(allKeys_.size()))]);  // enabled or not
    } else if (kind < 60) {
        const auto &[code, modifiers] = keys[below(int(keys.size()))];
        pressKey(code, modifiers);
    } else if (kind < 63) {
        newGame();
    } else if (kind < 76) {
        // A leading 0, a repeated digit, a fifth digit.
        const QString entry = entry_->text();
        if (entry.isEmpty())
            clickKey(digitKeys_[0]);
        else if (entry.size() == 4 || chance() < 0.5)
            clickKey(digitKeys_[entry[below(int(entry.size()))].digitValue()]);
        else
            clickKey(digitKeys_[below(10)]);
    } else if (kind < 82) {
        clickKey(confirmNumber_);  // whatever the entry holds
    } else if (kind < 90) {
        // Plans a number already tried in this game.
        const gameflow::GameState &state = controller().state();
        if (state.playerTurn > 0)
            plannedNumber_ = QString::fromStdString(state.playerGuesses[below(state.playerTurn)]);
        else
            clickKey(clearKey_);
    } else if (kind < 97) {
        // A wrong answer, possible or not.
        plannedAnswer_ = {below(5), below(5)};
        plannedFor_ = computerPanel_->lines().size();
        keypadAnswer_.clear();
        clickKey(confirmSigns_);
    } else if (kind < 99) {
        (chance() < 0.5 ? helpAction_ : aboutAction_)->trigger();
    } else {
        clickKey(deleteKey_);
    }
}

// ---- Checks ------------------------------------------------------------------

void SoakPlayer::check()
{
    if (!window_.isVisible()) {
        fail(QStringLiteral("the main window was closed"));
        return;
    }
    const Phase phase = controller().phase();
    checkGameCourse(phase);
    checkEntry();
    checkKeypads(phase);
    checkPanels();
    checkComputerGuesses(phase);

    lastPhase_ = phase;
}

QString SoakPlayer::snapshot() const
{
    QString text = entry_->text() + u'|' + computerGuess_->text() + u'|';
    for (const QPushButton *key : allKeys_)
        text += keyColour(key).name();
    return text + u'|' + QString::number(playerPanel_->lines().size()) + u'|'
           + QString::number(computerPanel_->lines().size());
}

void SoakPlayer::checkEntry()
{
    const QString entry = entry_->text();
    if (!gameflow::isEntryPrefix(entry.toStdString()))
        fail(QStringLiteral("the entry display holds \"%1\", not a prefix of a valid number").arg(entry));
    for (int digit = 0; digit < 10; ++digit) {
        const bool used = entry.contains(QChar(u'0' + digit));
        const QColor colour = keyColour(digitKeys_[digit]);
        if (colour != (used ? kDigitUsed : kDigitNormal))
            fail(QStringLiteral("digit key %1 is %2 while the entry is \"%3\"").arg(digit).arg(colour.name(), entry));
    }
}

void SoakPlayer::checkKeypads(Phase phase)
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
        if (digitKeys_[digit]->isEnabled() != digitOn)
            fail(QStringLiteral("digit key %1 enabled %2 in phase %3").arg(digit).arg(!digitOn).arg(int(phase)));
    }
    for (QPushButton *key : {deleteKey_, clearKey_, confirmNumber_}) {
        if (key->isEnabled() != digitOn)
            fail(QStringLiteral("%1 enabled %2 in phase %3").arg(key->objectName()).arg(!digitOn).arg(int(phase)));
    }
    for (int count = 0; count < 5; ++count) {
        if (plusKeys_[count]->isEnabled() != signOn || minusKeys_[count]->isEnabled() != signOn)
            fail(QStringLiteral("sign keys of %1 enabled %2 in phase %3").arg(count).arg(!signOn).arg(int(phase)));
    }
    if (confirmSigns_->isEnabled() != signOn)
        fail(QStringLiteral("Confirm Signs enabled %1 in phase %2").arg(!signOn).arg(int(phase)));
    if (displayColour(entry_) != (digitOn ? kDisplayActive : kDisplayInactive))
        fail(QStringLiteral("the entry display is %1 in phase %2").arg(displayColour(entry_).name()).arg(int(phase)));
    if (displayColour(computerGuess_) != (signOn ? kDisplayActive : kDisplayInactive))
        fail(QStringLiteral("the guess display is %1 in phase %2")
                 .arg(displayColour(computerGuess_).name())
                 .arg(int(phase)));

    // One selection per column while answering, none highlighted otherwise.
    int plusLit = 0, minusLit = 0;
    for (int count = 0; count < 5; ++count) {
        plusLit += keyColour(plusKeys_[count]) == kSignSelected;
        minusLit += keyColour(minusKeys_[count]) == kSignSelected;
    }
    const int expected = phase == Phase::Answer ? 1 : 0;
    if (plusLit != expected || minusLit != expected)
        fail(QStringLiteral("%1 plus and %2 minus keys highlighted in phase %3").arg(plusLit).arg(minusLit).arg(int(phase)));
    // Each answer starts from "0 +" and "0 -".
    if (phase == Phase::Answer && lastPhase_ != Phase::Answer && highlightedSigns() != std::pair(0, 0))
        fail(QStringLiteral("the answer starts from %1 plus and %2 minus")
                 .arg(highlightedSigns().first)
                 .arg(highlightedSigns().second));

    const QString status = status_->text();
    if (phase == Phase::Thinking && status != u"Thinking...")
        fail(QStringLiteral("the status reads \"%1\" while the computer thinks").arg(status));
    if ((phase == Phase::FirstNumber || phase == Phase::Answer || phase == Phase::NextNumber) && !status.isEmpty())
        fail(QStringLiteral("the status reads \"%1\" while the player moves").arg(status));
}

void SoakPlayer::checkPanels()
{
    const gameflow::GameState &state = controller().state();
    const engine::Codebreaker &engine = controller().engine();
    const QStringList &playerLines = playerPanel_->lines();
    const QStringList &computerLines = computerPanel_->lines();

    if (playerLines.size() != state.playerTurn)
        fail(QStringLiteral("\"Your progress\" shows %1 lines for %2 confirmed numbers")
                 .arg(playerLines.size())
                 .arg(state.playerTurn));
    if (computerLines.size() > playerLines.size() || playerLines.size() > ui::kProgressRows)
        fail(QStringLiteral("the panels show %1 and %2 lines").arg(computerLines.size()).arg(playerLines.size()));
    if (!failure_.isEmpty())
        return;

    const engine::Candidate secret = candidateOf(QString::fromStdString(state.secretNumber));
    for (qsizetype turn = 0; turn < playerLines.size(); ++turn) {
        const std::string &number = state.playerGuesses[turn];
        const engine::SignCode code = engine::sign(*engine::Candidate::parse(number), secret);
        const QString expected = QString::fromStdString(gameflow::historyLine(number, code / 10, code % 10));
        if (playerLines[turn] != expected)
            fail(QStringLiteral("\"Your progress\" line %1 reads \"%2\", not \"%3\"").arg(turn + 1).arg(playerLines[turn], expected));
    }
    for (qsizetype turn = 0; turn < computerLines.size(); ++turn) {
        const auto [plus, minus] = lineSigns(computerLines[turn]);
        if (!engine::isPossibleAnswer(plus, minus))
            fail(QStringLiteral("an impossible answer was recorded: \"%1\"").arg(computerLines[turn]));
        const engine::SignCode code = engine.answer(int(turn));
        const QString expected = QString::fromStdString(
            gameflow::historyLine(engine.guess(int(turn)).text(), code / 10, code % 10));
        if (computerLines[turn] != expected || code != engine::signCodeOf(plus, minus))
            fail(QStringLiteral("\"My progress\" line %1 reads \"%2\", recorded \"%3\"").arg(turn + 1).arg(computerLines[turn], expected));
    }

    // What the player saw selected is what was recorded; an impossible selection records nothing.
    if (confirmingSigns_ && signsBeforeConfirm_.first >= 0) {
        const auto [plus, minus] = signsBeforeConfirm_;
        const bool recorded = computerLines.size() > lastAnswered_;
        if (recorded && engine::signCodeOf(plus, minus) != engine.answer(int(computerLines.size()) - 1))
            fail(QStringLiteral("%1 plus %2 minus were selected but %3 was recorded")
                     .arg(plus)
                     .arg(minus)
                     .arg(engine.answer(int(computerLines.size()) - 1)));
        if (recorded && !engine::isPossibleAnswer(plus, minus))
            fail(QStringLiteral("the impossible answer %1 plus %2 minus was accepted").arg(plus).arg(minus));
        if (!recorded && engine::isPossibleAnswer(plus, minus) && lastPhase_ == Phase::Answer
            && controller().phase() == Phase::Answer)
            fail(QStringLiteral("the possible answer %1 plus %2 minus was refused").arg(plus).arg(minus));
    }
    lastAnswered_ = int(computerLines.size());
}

void SoakPlayer::checkComputerGuesses(Phase phase)
{
    if (!game_)
        return;
    const engine::Codebreaker &engine = controller().engine();
    const int answered = int(computerPanel_->lines().size());
    std::set<int> seen;
    for (int turn = 0; turn < answered; ++turn) {
        const engine::Candidate guess = engine.guess(turn);
        if (!guess.isValid() || !seen.insert(guess.value()).second)
            fail(QStringLiteral("the computer's guess %1 of turn %2 is not valid or a repeat")
                     .arg(textOf(guess))
                     .arg(turn + 1));
    }
    if (phase == Phase::Answer) {
        const QString shown = computerGuess_->text();
        if (game_->computerGuesses.insert(shown).second) {
            const std::optional<engine::Candidate> guess = engine::Candidate::parse(shown.toStdString());
            if (!guess || seen.count(guess->value()))
                fail(QStringLiteral("the computer guesses \"%1\" again or not a valid number").arg(shown));
        }
        if (int(game_->computerGuesses.size()) != answered + 1)
            fail(QStringLiteral("%1 guesses shown for %2 answers").arg(game_->computerGuesses.size()).arg(answered));
    }
}

void SoakPlayer::startTracking()
{
    ++games_;
    Game game;
    game.mySecret = anyNumber();
    game.sloppy = chance() < 0.25;
    game_ = game;
    plannedNumber_.clear();
    plannedAnswer_.reset();
    plannedFor_ = -1;
    keypadAnswer_.clear();
    lastAnswered_ = 0;
}

void SoakPlayer::recordEnding(Ending ending)
{
    game_->ending = ending;
    ++endingCount_[static_cast<int>(ending)];

    const gameflow::GameState &state = controller().state();
    const engine::Codebreaker &engine = controller().engine();
    const QStringList &computerLines = computerPanel_->lines();
    const int answered = int(computerLines.size());
    bool honest = true;
    for (int turn = 0; turn < answered; ++turn)
        honest = honest && engine.answer(turn) == engine::sign(engine.guess(turn), game_->mySecret);
    const bool playerFound = state.playerTurn > 0 && state.playerGuesses[state.playerTurn - 1] == state.secretNumber;
    const bool computerFound = answered > 0 && engine.answer(answered - 1) == engine::kFullHit;

    if (playerFound != state.playerFoundSecret)
        fail(QStringLiteral("playerFoundSecret does not match the player's last number"));
    switch (ending) {
    case Ending::Lost:
    case Ending::Draw:
        if ((ending == Ending::Draw) != playerFound)
            fail(QStringLiteral("%1 although the player %2 the secret")
                     .arg(QString::fromLatin1(endingName(ending)), playerFound ? QStringLiteral("found") : QStringLiteral("did not find")));
        // Found by a guess answered with four plus signs, or deduced and shown.
        if (!computerFound && engine::Candidate::parse(computerGuess_->text().toStdString()) == std::nullopt)
            fail(QStringLiteral("%1 with no number found or shown").arg(QString::fromLatin1(endingName(ending))));
        if (honest && computerGuess_->text() != textOf(game_->mySecret) && !computerFound)
            fail(QStringLiteral("the computer deduced %1 but the player's number is %2")
                     .arg(computerGuess_->text(), textOf(game_->mySecret)));
        if (honest && computerFound && engine.guess(answered - 1) != game_->mySecret)
            fail(QStringLiteral("an honest game was lost to a wrong number"));
        if (honest && answered > 8)
            fail(QStringLiteral("an honest game took the computer %1 guesses").arg(answered));
        break;
    case Ending::Won:
        if (!playerFound || computerFound)
            fail(QStringLiteral("won, but the player's last number was %1 and the computer's last answer %2")
                     .arg(QString::fromStdString(state.playerGuesses[state.playerTurn - 1]))
                     .arg(engine.answer(answered - 1)));
        break;
    case Ending::Inconsistent:
        if (honest)
            fail(QStringLiteral("honest answers for %1 were called inconsistent").arg(textOf(game_->mySecret)));
        break;
    case Ending::None:
        break;
    }
    if (ending == Ending::Lost) {
        const QString expected = QStringLiteral(" You have lost! My number was : ") + QString::fromStdString(state.secretNumber);
        QDialog *dialog = visibleOutcome();
        if (dialog && dialog->windowTitle() != expected)
            fail(QStringLiteral("the lost dialog reads \"%1\"").arg(dialog->windowTitle()));
    }
}

void SoakPlayer::checkGameCourse(Phase phase)
{
    const gameflow::GameState &state = controller().state();

    // A new game: the player's first number is awaited and nothing is on the panels.
    const bool freshGame = phase == Phase::FirstNumber && state.playerTurn == 0 && computerPanel_->lines().isEmpty();
    const bool started = freshGame && (lastPhase_ != Phase::FirstNumber || starter_ == Starter::NewGame);
    if (starter_ != Starter::None && phase == Phase::FirstNumber && state.playerTurn == 0 && !freshGame)
        fail(QStringLiteral("the new game starts with %1 lines under \"My progress\"").arg(computerPanel_->lines().size()));
    if (started) {
        if (game_ && game_->ending == Ending::None) {
            if (starter_ != Starter::NewGame)
                fail(QStringLiteral("a game in progress was replaced without Game > New"));
            ++abandoned_;
        } else if (game_ && starter_ == Starter::None) {
            fail(QStringLiteral("a new game started by itself after the game ended %1")
                     .arg(QString::fromLatin1(endingName(game_->ending))));
        }
        if (starter_ == Starter::None && lastPhase_ != Phase::NoGame)
            fail(QStringLiteral("a game started without Game > New or YES"));
        startTracking();
        if (!computerGuess_->text().isEmpty() || !entry_->text().isEmpty() || !status_->text().isEmpty())
            fail(QStringLiteral("a new game starts with something on the displays or the status line"));
        return;
    }
    if (!game_) {
        if (phase != Phase::NoGame)
            fail(QStringLiteral("phase %1 before any game").arg(int(phase)));
        return;
    }

    if (phase == Phase::GameOver || phase == Phase::Inconsistent) {
        if (game_->ending == Ending::None) {
            Ending ending = Ending::Inconsistent;
            if (phase == Phase::GameOver) {
                QDialog *dialog = visibleOutcome();
                const QString name = dialog ? dialog->objectName() : QString();
                ending = name == u"frmUlost" ? Ending::Lost
                         : name == u"frmUwin" ? Ending::Won
                         : name == u"MMdraw"  ? Ending::Draw
                                              : Ending::None;
                if (ending == Ending::None) {
                    fail(QStringLiteral("the game ended without an outcome dialog"));
                    return;
                }
            } else if (!visibleMessage() || visibleMessage()->objectName() != u"inconsistentAnswers") {
                fail(QStringLiteral("the answers were found inconsistent without the message"));
                return;
            }
            recordEnding(ending);
            frozenPlayerLines_ = playerPanel_->lines();
            frozenComputerLines_ = computerPanel_->lines();
            frozenGuess_ = computerGuess_->text();
        } else if (playerPanel_->lines() != frozenPlayerLines_ || computerPanel_->lines() != frozenComputerLines_
                   || computerGuess_->text() != frozenGuess_) {
            fail(QStringLiteral("input after the game ended changed the window"));
        }
        if (phase == Phase::GameOver && visibleMessage())
            fail(QStringLiteral("a message box is open after the game ended"));
        return;
    }

    if (game_->ending != Ending::None)
        fail(QStringLiteral("the game ended %1 but goes on in phase %2")
                 .arg(QString::fromLatin1(endingName(game_->ending)))
                 .arg(int(phase)));
    if (visibleOutcome())
        fail(QStringLiteral("an outcome dialog is open while a game runs"));
}

QString SoakPlayer::summary() const
{
    return QStringLiteral("%1 events (and %8 queued while thinking), %2 games: %3 lost, %4 won, %5 drawn, "
                          "%6 inconsistent, %7 abandoned")
        .arg(events_)
        .arg(games_)
        .arg(endingCount_[int(Ending::Lost)])
        .arg(endingCount_[int(Ending::Won)])
        .arg(endingCount_[int(Ending::Draw)])
        .arg(endingCount_[int(Ending::Inconsistent)])
        .arg(abandoned_)
        .arg(queued_);
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomPlayer();
};

void SoakTest::randomPlayer()
{
    const std::uint32_t seed = testing::testSeed();
    const long events = static_cast<long>(testing::environmentNumber("TARVIK_SOAK_EVENTS", 20000));
    qInfo("%ld events", events);

    engine::SeededRandom windowRandom(seed);  // the window's own draws, replayable from the seed
    ui::MainWindow window(windowRandom);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    SoakPlayer player(window, seed);
    QElapsedTimer clock;
    clock.start();
    player.run(events);
    qInfo("soak seed %u: %s in %.1f s", seed, qPrintable(player.summary()), clock.elapsed() / 1000.0);

    QVERIFY2(player.failure().isEmpty(), qPrintable(QStringLiteral("seed %1, %2").arg(seed).arg(player.failure())));
    // A full run covers hundreds of games and every ending.
    if (events >= 20000) {
        QVERIFY2(player.games() >= 100, qPrintable(player.summary()));
        for (Ending ending : {Ending::Lost, Ending::Won, Ending::Draw, Ending::Inconsistent})
            QVERIFY2(player.endings(ending) > 0, qPrintable(player.summary()));
    }

    // Nothing is left open that the player did not leave open.
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->close();
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
