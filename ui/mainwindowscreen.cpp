// The main window as the board's screen: the controls redrawn as the board's view
// says, the news spoken, and the windows it opens: outcome dialogs, message boxes,
// help and About.

#include "ui/mainwindow.h"

#include "board/board.h"

#include "ui/accessibility.h"
#include "ui/looks.h"
#include "ui/progresspanel.h"
#include "ui/smallwindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace tarvik::ui {

using board::ControlId;
using board::Kind;

// ---- The controls ------------------------------------------------------------

void MainWindow::refresh(const board::View &view, const board::Changes &changed, ControlId focus)
{
    for (const board::Change &change : changed) {
        if (change.what != board::Property::Enabled || view[change.id].enabled)
            redraw(change, view[change.id]);
    }
    // Keys go off only once the focus has moved, so that it never falls on one of
    // them on the way (and a reader is not told of it).
    if (focus != ControlId::None)
        widget(focus)->setFocus(Qt::OtherFocusReason);
    for (const board::Change &change : changed) {
        if (change.what == board::Property::Enabled && !view[change.id].enabled)
            redraw(change, view[change.id]);
    }
}

void MainWindow::redraw(const board::Change &change, const board::ControlState &state)
{
    const board::Control &row = board::control(change.id);
    QWidget *control = widget(change.id);
    switch (change.what) {
    case board::Property::Enabled:
        control->setEnabled(state.enabled);
        return;
    case board::Property::Marked:
        if (auto *key = qobject_cast<MarkableKey *>(control)) {
            // A key's highlight is its colour on the screen and its mark for a reader.
            setFlatColour(key, qColour(board::background(row, state)));
            key->setMarked(state.marked);
        }
        return;
    case board::Property::Active:
        if (row.kind == Kind::Display)
            setBackgroundColour(control, qColour(board::background(row, state)));
        return;
    case board::Property::Text:
        if (row.kind == Kind::Display) {
            setAnnouncedText(static_cast<QLabel *>(control), qString(state.text));
        } else if (row.kind == Kind::Status) {
            auto *label = static_cast<QLabel *>(control);
            const QString status = qString(state.text);
            setAnnouncedText(label, status);
            // "Thinking..." is a pixel wider than the status box; let the box grow
            // along the free bottom edge rather than clip the last dot.
            const int needed = QFontMetrics(label->font()).horizontalAdvance(status) + 1;
            label->resize(std::max(statusWidth_, needed), label->height());
        }
        return;
    case board::Property::Lines:
        if (row.kind == Kind::Panel) {
            auto *panel = static_cast<ProgressPanel *>(control);
            // New lines come at the end; anything else (a new game) draws them afresh.
            const QStringList &shown = panel->lines();
            bool extends = shown.size() <= qsizetype(state.lines.size());
            for (qsizetype k = 0; extends && k < shown.size(); ++k)
                extends = shown[k] == qString(state.lines[std::size_t(k)]);
            if (!extends)
                panel->clear();
            for (std::size_t k = std::size_t(panel->lines().size()); k < state.lines.size(); ++k)
                panel->addLine(qString(state.lines[k]));
        }
        return;
    }
}

ControlId MainWindow::focusedControl() const
{
    QWidget *focused = QApplication::focusWidget();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (focused && controls_[i] == focused)
            return ControlId(i);
    }
    return ControlId::None;
}

void MainWindow::announce(const std::string &news)
{
    announcer_->say(qString(news));
}

void MainWindow::beep()
{
    QApplication::beep();
}

void MainWindow::runWhenShown(std::function<void()> step)
{
    // Paint the status now: a queued repaint would lose the race with the timer.
    widget(ControlId::Status)->repaint();
    QTimer::singleShot(0, this, std::move(step));
}

void MainWindow::later(std::function<void()> task)
{
    QTimer::singleShot(0, this, std::move(task));
}

// ---- The other windows -------------------------------------------------------

void MainWindow::openWindow(const board::WindowModel &model)
{
    const auto slot = std::size_t(model.id);
    auto send = [this](board::Intent intent) { act(intent); };
    if (model.form == board::WindowForm::Message) {
        if (!message_)
            message_ = static_cast<QMessageBox *>(buildWindow(model, this, send));
        else
            refillMessage(message_, model, send);
        windows_[slot] = message_;
        message_->open();
        announcer_->sayOnceActive(message_, qString(model.news));
        return;
    }
    // One that is open already comes to the front as it is.
    if (!windows_[slot]) {
        QWidget *owner = this;
        if (model.over && windows_[std::size_t(*model.over)])
            owner = windows_[std::size_t(*model.over)];
        windows_[slot] = buildWindow(model, owner, send);
    }
    showInFront(windows_[slot]);
    announcer_->sayOnceActive(windows_[slot], qString(model.news));
}

void MainWindow::closeWindow(board::WindowId id)
{
    QPointer<QWidget> &window = windows_[std::size_t(id)];
    closeQuietly(window);
    // A closed window is deleted later; one opened in the same pass is a new one.
    if (window != message_)
        window = nullptr;
}

void MainWindow::quit()
{
    if (ending_)
        return;
    ending_ = true;
    // Every window goes with the main one, whatever the game is doing.
    for (const QPointer<QWidget> &window : windows_)
        closeQuietly(window);
    QApplication::closeAllWindows();
    close();
    QCoreApplication::quit();
}

}  // namespace tarvik::ui
