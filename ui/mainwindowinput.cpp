// The main window's input: clicks and key presses, turned into the board's intents.

#include "ui/mainwindow.h"

#include "board/board.h"

#include "ui/keypadkey.h"
#include "ui/x11keyrepeat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tarvik::ui {

using board::Action;
using board::ControlId;

namespace {

// What the game makes of a key event: the numeric keypad by what it means under
// any keyboard layout, the main row's digits, Enter, Space and the rest.
board::Key boardKey(const QKeyEvent &event)
{
    board::Key key;
    key.autoRepeat = isHeldKeyRepeat(event);
    const KeypadKey keypad = classifyKeypadKey(event);
    switch (keypad.kind) {
    case KeypadKeyKind::Digit:
        key.kind = board::KeyKind::KeypadDigit;
        key.digit = keypad.digit;
        return key;
    case KeypadKeyKind::Decimal:
        key.kind = board::KeyKind::KeypadDecimal;
        return key;
    case KeypadKeyKind::Plus:
        key.kind = board::KeyKind::KeypadPlus;
        return key;
    case KeypadKeyKind::Minus:
        key.kind = board::KeyKind::KeypadMinus;
        return key;
    case KeypadKeyKind::None:
        break;
    }
    const int code = event.key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter)
        key.kind = board::KeyKind::Enter;
    else if (code == Qt::Key_Space)
        key.kind = board::KeyKind::Space;
    else if (code >= Qt::Key_0 && code <= Qt::Key_9 && !(event.modifiers() & Qt::KeypadModifier))
        key.kind = board::KeyKind::MainRowDigit;
    return key;
}

}  // namespace

void MainWindow::act(board::Intent intent)
{
    if (!ending_)
        board_->act(intent);
}

void MainWindow::connectKeys()
{
    // A click sends what the layout table says it means.
    for (const board::Control &row : board::mainWindow().controls) {
        if (row.click.action == Action::None)
            continue;
        connect(static_cast<QPushButton *>(widget(row.id)), &QPushButton::clicked, this,
                [this, intent = row.click] { act(intent); });
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key event visits every widget from the one it was sent to up to the window;
    // act on its first visit only. From the window system that visit is the only
    // spontaneous one. With a screen reader listening, the toolkit first hands each
    // key to the reader and then sends it again, no longer spontaneous, to the
    // window's focused control (or the window when nothing has the focus), so that
    // control's visit counts as the first too.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto &keyEvent = *static_cast<QKeyEvent *>(event);
    const board::Key key = boardKey(keyEvent);
    // A held key is one press, in every window of the game: its repeats go nowhere.
    if (board::isRepeatThatActs(key))
        return true;
    auto *receiver = static_cast<QWidget *>(watched);
    if (receiver->window() != this)
        return false;
    QWidget *firstReceiver = focusWidget() ? focusWidget() : this;
    if (!event->spontaneous() && receiver != firstReceiver)
        return false;
    return board_->key(key) == board::KeyResult::Swallow;  // else the toolkit's own handling follows
}

}  // namespace tarvik::ui
