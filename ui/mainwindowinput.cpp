// The keypads of Form1: which keys are on, the entry and its used digits, the sign
// selections, and the numeric keypad with its plus and minus counters.

#include "ui/mainwindow.h"

#include "gameflow/entry.h"
#include "ui/accessibility.h"
#include "ui/keypadkey.h"
#include "ui/looks.h"
#include "ui/mainwindowparts.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tarvik::ui {

using namespace form1;

void MainWindow::connectKeys()
{
    for (int digit = 0; digit < 10; ++digit)
        connect(digitKeys_[digit], &QPushButton::clicked, this, [this, digit] { digitClicked(digit); });
    for (int count = 0; count < 5; ++count) {
        connect(plusKeys_[count], &QPushButton::clicked, this, [this, count] { plusClicked(count); });
        connect(minusKeys_[count], &QPushButton::clicked, this, [this, count] { minusClicked(count); });
    }
    connect(deleteKey_, &QPushButton::clicked, this, &MainWindow::deleteClicked);
    connect(clearKey_, &QPushButton::clicked, this, &MainWindow::clearAllClicked);
    connect(confirmNumber_, &QPushButton::clicked, this, &MainWindow::confirmNumberClicked);
    connect(confirmSigns_, &QPushButton::clicked, this, &MainWindow::confirmSignsClicked);
}

// ---- Window procedures -------------------------------------------------------

void MainWindow::keylock()
{
    QWidget *focused = QApplication::focusWidget();
    const bool focusOnSignSide = focused && computerFrame_->isAncestorOf(focused);

    for (QPushButton *key : digitKeys_)
        key->setEnabled(digitKeypadOn);
    deleteKey_->setEnabled(digitKeypadOn);
    clearKey_->setEnabled(digitKeypadOn);
    confirmNumber_->setEnabled(digitKeypadOn);

    // Disabling the focused Confirm Signs would hand the focus to the "7" key,
    // and the next Enter would type a 7: Confirm Number takes it instead, before
    // the sign keys go off, so that a screen reader is not told of the "7" on the way.
    if (focusOnSignSide && !signKeypadOn && digitKeypadOn)
        confirmNumber_->setFocus(Qt::OtherFocusReason);

    for (QPushButton *key : plusKeys_)
        key->setEnabled(signKeypadOn);
    for (QPushButton *key : minusKeys_)
        key->setEnabled(signKeypadOn);
    confirmSigns_->setEnabled(signKeypadOn);

    setDisplayColour(computerDisplay_, signKeypadOn);
    setDisplayColour(entryDisplay_, digitKeypadOn);
}

void MainWindow::setDisplayColour(QLabel *display, bool active)
{
    setBackgroundColour(display, active ? kDisplayActive : kDisplayInactive);
}

bool MainWindow::displaybutton(QChar pressedDigit)
{
    QString entryText = entryDisplay_->text();
    if (!gameflow::mayFollow(entryText.toStdString(), pressedDigit.toLatin1()))
        return false;
    entryText.append(pressedDigit);
    setAnnouncedText(entryDisplay_, entryText);
    tellEntry();
    confirmNumber_->setFocus(Qt::OtherFocusReason);
    return true;
}

// A key's highlight is its colour on the screen and its mark for a screen reader.
void MainWindow::colourKey(MarkableKey *key, const QColor &normal, const QColor &lit, bool on)
{
    setFlatColour(key, on ? lit : normal);
    key->setMarked(on);
}

void MainWindow::recolorbutton(int digit)
{
    colourKey(digitKeys_[digit], kDigitNormal, kDigitUsed, false);
}

void MainWindow::initiatebuttons()
{
    for (int digit = 0; digit < 10; ++digit)
        recolorbutton(digit);
}

void MainWindow::unlightSignKeys()
{
    for (int count = 0; count < 5; ++count) {
        colourKey(plusKeys_[count], kSignNormal, kSignSelected, false);
        colourKey(minusKeys_[count], kSignNormal, kSignSelected, false);
    }
}

void MainWindow::paintmeonly()
{
    for (int count = 0; count < 5; ++count)
        colourKey(plusKeys_[count], kSignNormal, kSignSelected, count == plusSelected);
}

void MainWindow::paintmeonly2()
{
    for (int count = 0; count < 5; ++count)
        colourKey(minusKeys_[count], kSignNormal, kSignSelected, count == minusSelected);
}

// ---- Click handlers ----------------------------------------------------------

void MainWindow::digitClicked(int digit)
{
    if (stepPending_)
        return;
    if (displaybutton(QChar(u'0' + digit)))
        colourKey(digitKeys_[digit], kDigitNormal, kDigitUsed, true);
}

void MainWindow::deleteClicked()
{
    if (stepPending_)
        return;
    QString entryText = entryDisplay_->text();
    if (entryText.isEmpty())
        return;
    const QChar last = entryText.back();
    entryText.remove(last);  // the digits differ, so only the last one goes
    recolorbutton(last.digitValue());
    setAnnouncedText(entryDisplay_, entryText);
    tellEntry();
}

void MainWindow::clearAllClicked()
{
    if (stepPending_)
        return;
    setAnnouncedText(entryDisplay_, {});
    initiatebuttons();
    tellEntry();
}

void MainWindow::plusClicked(int count)
{
    if (stepPending_)
        return;
    const bool changed = count != plusSelected;
    plusSelected = count;
    paintmeonly();
    if (changed)
        tellAnswer();
}

void MainWindow::minusClicked(int count)
{
    if (stepPending_)
        return;
    const bool changed = count != minusSelected;
    minusSelected = count;
    paintmeonly2();
    if (changed)
        tellAnswer();
}

void MainWindow::tellEntry()
{
    const QString entry = entryDisplay_->text();
    announcer_->tell(QStringLiteral("entry"), entry.isEmpty() ? QStringLiteral("Your guess is empty")
                                                              : QStringLiteral("Your guess is ") + entry);
}

void MainWindow::tellAnswer()
{
    announcer_->tell(QStringLiteral("answer"),
                     QStringLiteral("Your answer: %1 plus, %2 minus").arg(plusSelected).arg(minusSelected));
}

void MainWindow::confirmNumberClicked()
{
    if (stepPending_)
        return;
    controller_->confirmNumber(entryDisplay_->text().toStdString());
}

void MainWindow::confirmSignsClicked()
{
    if (stepPending_)
        return;
    controller_->confirmSigns(plusSelected, minusSelected);
}

// ---- Keys --------------------------------------------------------------------

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key event visits every widget from the one it was sent to up to the window;
    // act on its first visit only. From the window system that visit is the only
    // spontaneous one. With a screen reader listening, the toolkit first hands each
    // key to the reader and then sends it again, no longer spontaneous, to the
    // window's focused control (or the window when nothing has the focus), so that
    // control's visit counts as the first too. Keys of other windows are not ours.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this)
        return false;
    QWidget *firstReceiver = focusWidget() ? focusWidget() : this;
    if (event->spontaneous() || widget == firstReceiver)
        keyHandler(*static_cast<QKeyEvent *>(event));
    return false;  // the toolkit's own handling follows
}

void MainWindow::keyHandler(const QKeyEvent &event)
{
    if (!digitKeypadOn && !signKeypadOn)
        return;
    if (stepPending_)
        return;

    const KeypadKey key = classifyKeypadKey(event);

    // The keyboard drives whichever keypad is on.
    if (digitKeypadOn) {
        if (key.kind == KeypadKeyKind::Digit)
            digitClicked(key.digit);
        else if (key.kind == KeypadKeyKind::Decimal)
            deleteClicked();
        return;
    }

    if (!signKeypadOn)
        return;
    switch (key.kind) {
    case KeypadKeyKind::Decimal:
        minusClicked(0);
        plusClicked(0);
        plusKeyCount = 0;
        minusKeyCount = 0;
        break;
    case KeypadKeyKind::Plus:
        plusKeyCount = std::min(plusKeyCount + 1, 5);
        break;
    case KeypadKeyKind::Minus:
        minusKeyCount = std::min(minusKeyCount + 1, 5);
        break;
    default:
        break;
    }
    // Every key of this phase re-applies the counted selections.
    if (plusKeyCount >= 1 && plusKeyCount <= 4)
        plusClicked(plusKeyCount);
    if (minusKeyCount >= 1 && minusKeyCount <= 4)
        minusClicked(minusKeyCount);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter that no key took (nothing focused, or a control that ignores it)
    // confirms what the keyboard is driving.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QPushButton *confirm = digitKeypadOn ? confirmNumber_ : confirmSigns_;
        if (!stepPending_ && confirm->isEnabled()) {
            confirm->click();
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace tarvik::ui
