#include "soakplayer.h"

#include "support/smallwindows.h"

#include "support/validnumbers.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>

namespace tarvik::soak {

using gameflow::Phase;

engine::Candidate SoakPlayer::anyNumber()
{
    const auto &all = testing::allValidNumbers();
    return all[below(int(all.size()))];
}

engine::Candidate SoakPlayer::startGame()
{
    Plan plan;
    plan.mySecret = anyNumber();
    plan.sloppy = chance() < 0.25;
    plan_ = plan;
    plannedNumber_.clear();
    plannedAnswer_.reset();
    plannedFor_ = -1;
    keypadAnswer_.clear();
    return plan.mySecret;
}

const Event &SoakPlayer::act()
{
    event_.starter = Starter::None;
    event_.confirmingSigns = false;
    if (QMessageBox *box = w_.visibleMessage()) {
        // The box is modal: the player answers it before anything else.
        if (box->objectName() == u"inconsistentAnswers")
            event_.starter = Starter::Acknowledge;
        activate(box);
        if (chance() < 0.7)
            clickKey(qobject_cast<QPushButton *>(box->button(QMessageBox::Ok)));
        else
            QTest::keyClick(box, chance() < 0.5 ? Qt::Key_Escape : Qt::Key_Return);
        if (box->isVisible())
            w_.fail(QStringLiteral("the message box stays open after OK"));
        return event_;
    }
    if (QDialog *dialog = w_.visibleOutcome(); dialog && chance() < 0.8) {
        answerOutcome(dialog);
        return event_;
    }
    if (chance() < 0.12)
        badAction();
    else
        sensibleAction();
    return event_;
}

void SoakPlayer::pause()
{
    // Input given while the computer thinks reaches the window only afterwards,
    // between the steps of the analysis, and before anything the player does next.
    const bool queue = w_.controller().phase() == Phase::Thinking && chance() < 0.25;
    if (queue)
        queueInput();
    // Mostly the event loop runs between two events; sometimes the next event
    // comes while the computer is still about to think.
    if (queue || chance() < 0.8)
        settle();
}

void SoakPlayer::queueInput()
{
    // Delivered as the window system would: a message box open by then blocks them.
    static const Qt::Key keys[] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Period, Qt::Key_3, Qt::Key_Enter};
    for (int n = 1 + below(3); n > 0; --n) {
        ++queued_;
        if (chance() < 0.5) {
            QPointer<QPushButton> key = w_.allKeys[below(int(w_.allKeys.size()))];
            QTimer::singleShot(0, &w_.window, [this, key] {
                if (key && !w_.visibleMessage())
                    QTest::mouseClick(key, Qt::LeftButton);
            });
        } else {
            // The key goes to what has the focus in the main window now.
            QWidget *focus = QApplication::focusWidget();
            QPointer<QWidget> target = focus && focus->window() == &w_.window ? focus : &w_.window;
            const Qt::Key key = keys[below(5)];
            QTimer::singleShot(0, &w_.window, [this, target, key] {
                if (target && !w_.visibleMessage())
                    QTest::keyClick(target, key, Qt::KeypadModifier);
            });
        }
    }
}

void SoakPlayer::settle()
{
    QCoreApplication::processEvents();
    // The analysis runs from a zero-delay timer: it must be over after a few rounds.
    for (int round = 0; round < 10 && w_.controller().phase() == Phase::Thinking; ++round)
        QCoreApplication::processEvents();
    if (w_.controller().phase() == Phase::Thinking)
        w_.fail(QStringLiteral("the computer is still thinking after ten rounds of the event loop"));
}

void SoakPlayer::answerOutcome(QDialog *dialog)
{
    // Keys go to the active window: the player brings the dialog to the front first.
    activate(dialog);
    const double r = chance();
    if (r < 0.6) {
        event_.starter = Starter::Yes;
        clickKey(dialog->findChild<QPushButton *>(testing::outcomeKeyName(board::Action::Yes)));
    } else if (r < 0.9) {
        // Enter is YES, the default key; never risk NO, which ends the program.
        QWidget *focus = dialog->focusWidget();
        if (focus && focus->objectName() == testing::outcomeKeyName(board::Action::No))
            return;
        event_.starter = Starter::Yes;
        QTest::keyClick(focus ? focus : dialog, chance() < 0.5 ? Qt::Key_Return : Qt::Key_Enter,
                        chance() < 0.5 ? Qt::KeypadModifier : Qt::NoModifier);
    } else {
        // Escape does nothing there; the title bar's close button closes only the dialog,
        // and the game stays over.
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (w_.visibleOutcome() != dialog)
            w_.fail(QStringLiteral("Escape closed %1").arg(dialog->objectName()));
        if (chance() < 0.5)
            return;
        dialog->close();
        if (QDialog *open = w_.visibleOutcome())
            w_.fail(QStringLiteral("%1 stays open after the close button closed %2")
                        .arg(open->objectName(), dialog == open ? QStringLiteral("it") : dialog->objectName()));
        if (w_.controller().phase() != Phase::GameOver)
            w_.fail(QStringLiteral("closing the outcome dialog changed the game"));
        return;
    }
    if (w_.controller().phase() != Phase::FirstNumber || w_.visibleOutcome())
        w_.fail(QStringLiteral("YES in the outcome dialog did not start a new game"));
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
        w_.window.activateWindow();
        QCoreApplication::processEvents();
        target = QApplication::focusWidget() ? QApplication::focusWidget() : &w_.window;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        && target->objectName() == testing::outcomeKeyName(board::Action::No) && target->window() != &w_.window)
        return;  // NO would end the program
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && target->window() != &w_.window
        && w_.visibleOutcome() == target->window())
        event_.starter = Starter::Yes;
    QTest::keyClick(target, key, modifiers);
}

void SoakPlayer::newGame()
{
    event_.starter = Starter::NewGame;
    w_.newGameAction->trigger();
}

void SoakPlayer::sensibleAction()
{
    // Help and About are closed again soon after they were opened.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()
            && (widget->objectName() == testing::windowName(board::helpWindowModel())
                || widget->objectName() == testing::windowName(board::aboutWindow()))
            && chance() < 0.3) {
            widget->close();
            return;
        }
    }

    switch (w_.controller().phase()) {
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
            clickKey(w_.allKeys[below(int(w_.allKeys.size()))]);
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
    const gameflow::GameState &state = w_.controller().state();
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

    const QString entry = w_.entry->text();
    if (entry == plannedNumber_) {
        if (chance() < 0.7)
            clickKey(w_.confirmNumber);
        else
            pressKey(chance() < 0.5 ? Qt::Key_Enter : Qt::Key_Return,
                     chance() < 0.5 ? Qt::KeypadModifier : Qt::NoModifier);
        return;
    }
    if (!plannedNumber_.startsWith(entry)) {
        // Something typed is not the plan: take it back.
        const double r = chance();
        if (r < 0.4)
            clickKey(w_.deleteKey);
        else if (r < 0.7)
            pressKey(Qt::Key_Period, Qt::KeypadModifier);
        else
            clickKey(w_.clearKey);
        return;
    }
    const int digit = plannedNumber_[entry.size()].digitValue();
    if (chance() < 0.6)
        clickKey(w_.digitKeys[digit]);
    else
        pressKey(Qt::Key(Qt::Key_0 + digit), Qt::KeypadModifier);
}

void SoakPlayer::answerGuess()
{
    if (!plan_)
        return;
    const int turn = w_.computerPanel->lines().size();
    const std::optional<engine::Candidate> guess = engine::Candidate::parse(w_.computerGuess->text().toStdString());
    if (!guess) {
        w_.fail(QStringLiteral("the answer phase shows no valid guess but \"%1\"").arg(w_.computerGuess->text()));
        return;
    }

    if (!plannedAnswer_ || plannedFor_ != turn) {
        plannedFor_ = turn;
        const engine::SignCode honest = engine::sign(*guess, plan_->mySecret);
        plannedAnswer_ = {honest / 10, honest % 10};
        if (plan_->sloppy && chance() < 0.3) {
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

    const auto [plus, minus] = w_.highlightedSigns();
    if (plus == plannedAnswer_->first && minus == plannedAnswer_->second) {
        // An impossible answer is refused without a word: the player then gives the true one.
        if (!engine::isPossibleAnswer(plus, minus)) {
            const engine::SignCode honest = engine::sign(*guess, plan_->mySecret);
            plannedAnswer_ = {honest / 10, honest % 10};
        }
        event_.signsBeforeConfirm = {plus, minus};
        if (chance() < 0.7) {
            event_.confirmingSigns = true;
            clickKey(w_.confirmSigns);
        } else {
            // Enter presses whichever key has the focus: Confirm Signs, or the sign key clicked last.
            pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        }
        return;
    }
    if (plus != plannedAnswer_->first)
        clickKey(w_.plusKeys[plannedAnswer_->first]);
    else
        clickKey(w_.minusKeys[plannedAnswer_->second]);
}

void SoakPlayer::badAction()
{
    static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 28> keys = {{
        {Qt::Key_0, Qt::KeypadModifier},      {Qt::Key_1, Qt::KeypadModifier},
        {Qt::Key_2, Qt::KeypadModifier},      {Qt::Key_3, Qt::KeypadModifier},
        {Qt::Key_4, Qt::KeypadModifier},      {Qt::Key_5, Qt::KeypadModifier},
        {Qt::Key_6, Qt::KeypadModifier},      {Qt::Key_7, Qt::KeypadModifier},
        {Qt::Key_8, Qt::KeypadModifier},      {Qt::Key_9, Qt::KeypadModifier},
        {Qt::Key_0, Qt::NoModifier},          {Qt::Key_3, Qt::NoModifier},
        {Qt::Key_5, Qt::NoModifier},          {Qt::Key_9, Qt::NoModifier},
        {Qt::Key_Plus, Qt::KeypadModifier},   {Qt::Key_Minus, Qt::KeypadModifier},
        {Qt::Key_Period, Qt::KeypadModifier}, {Qt::Key_Comma, Qt::KeypadModifier},
        {Qt::Key_Plus, Qt::NoModifier},       {Qt::Key_Minus, Qt::NoModifier},
        {Qt::Key_Period, Qt::NoModifier},     {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Return, Qt::NoModifier},     {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_A, Qt::NoModifier},          {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},     {Qt::Key_Asterisk, Qt::KeypadModifier},
    }};

    const int kind = below(100);
    if (kind < 30) {
        clickKey(w_.allKeys[below(int(w_.allKeys.size()))]);  // enabled or not
    } else if (kind < 60) {
        const auto &[code, modifiers] = keys[below(int(keys.size()))];
        pressKey(code, modifiers);
    } else if (kind < 63) {
        newGame();
    } else if (kind < 76) {
        // A leading 0, a repeated digit, a fifth digit.
        const QString entry = w_.entry->text();
        if (entry.isEmpty())
            clickKey(w_.digitKeys[0]);
        else if (entry.size() == 4 || chance() < 0.5)
            clickKey(w_.digitKeys[entry[below(int(entry.size()))].digitValue()]);
        else
            clickKey(w_.digitKeys[below(10)]);
    } else if (kind < 82) {
        clickKey(w_.confirmNumber);  // whatever the entry holds
    } else if (kind < 90) {
        // Plans a number already tried in this game.
        const gameflow::GameState &state = w_.controller().state();
        if (state.playerTurn > 0)
            plannedNumber_ = QString::fromStdString(state.playerGuesses[below(state.playerTurn)]);
        else
            clickKey(w_.clearKey);
    } else if (kind < 97) {
        // A wrong answer, possible or not.
        plannedAnswer_ = {below(5), below(5)};
        plannedFor_ = w_.computerPanel->lines().size();
        keypadAnswer_.clear();
        clickKey(w_.confirmSigns);
    } else if (kind < 99) {
        (chance() < 0.5 ? w_.helpAction : w_.aboutAction)->trigger();
    } else {
        clickKey(w_.deleteKey);
    }
}

}  // namespace tarvik::soak
