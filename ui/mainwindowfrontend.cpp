// Form1 as the game's front end: what the controller asks the window to show.

#include "ui/mainwindow.h"

#include "ui/looks.h"
#include "ui/mainwindowparts.h"
#include "ui/outcomedialogs.h"
#include "ui/progresspanel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace tarvik::ui {

using namespace form1;

// ---- gameflow::FrontEnd ------------------------------------------------------

void MainWindow::resetWindow()
{
    // The finished game's dialog has nothing left to ask.
    if (outcome_)
        outcome_->close();
    form_load();
}

void MainWindow::printHistoryLine(gameflow::Panel panel, const std::string &line)
{
    ProgressPanel *target = panel == gameflow::Panel::Computer ? computerPanel_ : playerPanel_;
    target->addLine(QString::fromStdString(line));
}

void MainWindow::showComputerGuess(const std::string &text)
{
    computerDisplay_->setText(QString::fromStdString(text));
}

void MainWindow::clearEntry()
{
    entryDisplay_->clear();
}

void MainWindow::setStatus(const std::string &text)
{
    const QString status = QString::fromStdString(text);
    status_->setText(status);
    // "Thinking..." is a pixel wider than the status box; let the box grow along
    // the free bottom edge rather than clip the last dot.
    const int needed = QFontMetrics(status_->font()).horizontalAdvance(status) + 1;
    status_->resize(std::max(statusWidth_, needed), status_->height());
}

void MainWindow::setKeypads(bool digitOn, bool signOn)
{
    digitKeypadOn = digitOn;
    signKeypadOn = signOn;
    keylock();
}

void MainWindow::setNumberEntryMode(bool on)
{
    numberEntryMode = on;
}

void MainWindow::resetDigitKeys()
{
    initiatebuttons();
}

void MainWindow::resetSignKeys()
{
    for (int count = 0; count < 5; ++count) {
        setFlatColour(plusKeys_[count], kSignNormal);
        setFlatColour(minusKeys_[count], kSignNormal);
    }
}

void MainWindow::resetSignSelection()
{
    plusSelected = 0;
    minusSelected = 0;
}

void MainWindow::highlightZeroSigns()
{
    plusSelected = 0;
    minusSelected = 0;
    paintmeonly();
    paintmeonly2();
}

void MainWindow::resetKeyCounters()
{
    plusKeyCount = 0;
    minusKeyCount = 0;
}

void MainWindow::focusConfirmSigns()
{
    // The game switches the sign keypad on first; a disabled key cannot take the focus.
    confirmSigns_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::beep()
{
    QApplication::beep();
}

void MainWindow::runWhenShown(std::function<void()> step)
{
    // Paint the status now: a queued repaint would lose the race with the timer.
    status_->repaint();
    stepPending_ = true;
    QTimer::singleShot(0, this, [this, step = std::move(step)] {
        stepPending_ = false;
        step();
    });
}

}  // namespace tarvik::ui
