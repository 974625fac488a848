// Form1 as the game's front end: what the controller asks the window to show.

#include "ui/mainwindow.h"

#include "ui/accessibility.h"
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
    announcer_->tell(QStringLiteral("game"), QStringLiteral("New game: type your number"));
}

void MainWindow::printHistoryLine(gameflow::Panel panel, const std::string &line)
{
    ProgressPanel *target = panel == gameflow::Panel::Computer ? computerPanel_ : playerPanel_;
    const QString text = QString::fromStdString(line);
    target->addLine(text);
    // Told under the panel's name, its caption.
    const QString panelName = target->accessibleName();
    announcer_->tell(panelName, panelName + QStringLiteral(": ") + spokenHistoryLine(text));
}

void MainWindow::showComputerGuess(const std::string &text)
{
    setAnnouncedText(computerDisplay_, QString::fromStdString(text));
    if (!text.empty())
        announcer_->tell(QStringLiteral("my guess"), QStringLiteral("My guess is ") + computerDisplay_->text());
}

void MainWindow::clearEntry()
{
    setAnnouncedText(entryDisplay_, {});
    initiatebuttons();  // the used digits follow the entry
}

void MainWindow::setStatus(const std::string &text)
{
    const QString status = QString::fromStdString(text);
    setAnnouncedText(status_, status);
    // "Thinking..." is a pixel wider than the status box; let the box grow along
    // the free bottom edge rather than clip the last dot.
    const int needed = QFontMetrics(status_->font()).horizontalAdvance(status) + 1;
    status_->resize(std::max(statusWidth_, needed), status_->height());
}

void MainWindow::setKeypads(gameflow::Keypads keypads)
{
    using gameflow::Keypads;
    const bool signsWereOn = signKeypadOn;
    digitKeypadOn = keypads == Keypads::Digits;
    signKeypadOn = keypads == Keypads::Signs || keypads == Keypads::Answer;
    keylock();

    // An answer starts from "0 +" and "0 -", with the numeric keypad's counts
    // afresh; while none is asked for, no sign key is lit.
    plusSelected = 0;
    minusSelected = 0;
    if (keypads == Keypads::Answer) {
        plusKeyCount = 0;
        minusKeyCount = 0;
        paintmeonly();
        paintmeonly2();
    } else {
        unlightSignKeys();
    }

    // The keyboard goes on at Confirm Signs when the sign keypad comes on; keylock
    // has enabled it, and only an enabled key can take the focus.
    if (signKeypadOn && !signsWereOn)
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
