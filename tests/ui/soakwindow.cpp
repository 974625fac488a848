/*
 * Looks up the main window's controls once, by object name, and reads from them what the soak
 * test's player and checks need. The constructor fills the pointers that highlightedSigns() and
 * snapshot() then use without a null test, so a missing control ends the run there through qFatal.
 * Outcome dialogs and message boxes come and go, so they are searched for afresh on each call
 * among the application's top-level widgets. After construction fail() alone writes to the private
 * state, and its first report stays.
 */
#include "soakwindow.h"

#include "support/mainwindowkeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

using tarvik::board::ControlId;
using tarvik::testing::controlName;
using tarvik::testing::qControlName;

namespace tarvik::soak {

using namespace testing;

const char *endingName(Ending ending)
{
    switch (ending) {
    case Ending::Lost:
        return "lost";
    case Ending::Won:
        return "won";
    case Ending::Draw:
        return "draw";
    case Ending::Inconsistent:
        return "inconsistent";
    case Ending::None:
        break;
    }
    return "none";
}

// Reads the style sheet's text, not the palette. A sheet without a six-digit hex background gives
// an invalid colour, which equals no valid one.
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

// The first six characters of " 1234 ++ - -" are the blank, the number and the next blank; the
// rest, "++ - -", gives {2, 2}.
std::pair<int, int> lineSigns(const QString &line)
{
    const QString signs = line.mid(6);
    return {int(signs.count(u'+')), int(signs.count(u'-'))};
}

// The text must hold a valid number, because the parsed optional is dereferenced untested.
engine::Candidate candidateOf(const QString &text)
{
    return *engine::Candidate::parse(text.toStdString());
}

QString textOf(const engine::Candidate &number)
{
    return QString::fromStdString(number.text());
}

SoakWindow::SoakWindow(ui::MainWindow &mainWindow, const board::Board &played) : window(mainWindow), board(played)
{
    for (int digit = 0; digit < 10; ++digit)
        digitKeys[digit] = key(kDigitKeyNames[digit]);
    for (int count = 0; count < 5; ++count) {
        plusKeys[count] = key(kPlusKeyNames[count]);
        minusKeys[count] = key(kMinusKeyNames[count]);
    }
    deleteKey = key(kDeleteKeyName);
    clearKey = key(kClearKeyName);
    confirmNumber = key(kConfirmNumberName);
    confirmSigns = key(kConfirmSignsName);
    // The names count from 1, so both ends of the range are included.
    for (int n = 1; n <= kKeyCount; ++n)
        allKeys.push_back(key(QByteArray("Command" + QByteArray::number(n)).constData()));

    entry = window.findChild<QLabel *>(qControlName(ControlId::EntryDisplay));
    computerGuess = window.findChild<QLabel *>(qControlName(ControlId::ComputerDisplay));
    status = window.findChild<QLabel *>(qControlName(ControlId::Status));
    playerPanel = window.findChild<ui::ProgressPanel *>(qControlName(ControlId::PlayerPanel));
    computerPanel = window.findChild<ui::ProgressPanel *>(qControlName(ControlId::ComputerPanel));
    newGameAction = window.findChild<QAction *>(QStringLiteral("newgame"));
    helpAction = window.findChild<QAction *>(QStringLiteral("help"));
    aboutAction = window.findChild<QAction *>(QStringLiteral("about"));
    if (!entry || !computerGuess || !status || !playerPanel || !computerPanel || !newGameAction || !helpAction
        || !aboutAction)
        qFatal("a control of the main window is missing");
}

// Never returns null: qFatal ends the program when the name is not found.
QPushButton *SoakWindow::key(const char *name) const
{
    auto *found = window.findChild<QPushButton *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no key %s in the main window", name);
    return found;
}

void SoakWindow::fail(const QString &what)
{
    if (failure_.isEmpty()) {
        const gameflow::GameState &state = controller().state();
        // The last arg() takes two strings at once, so a percent sign and digit inside the entry
        // or the message is not taken for a placeholder.
        failure_ = QStringLiteral("event %1, game %2 (phase %3, secret %4, player turn %5, computer turn %6, "
                                  "entry \"%7\"): %8")
                       .arg(event)
                       .arg(game)
                       .arg(int(controller().phase()))
                       .arg(QString::fromStdString(state.secretNumber))
                       .arg(state.playerTurn)
                       .arg(controller().engine().computerTurn())
                       .arg(entry ? entry->text() : QString(), what);
    }
}

// Visibility is tested as well as the name, because a closed dialog can still exist as a hidden
// widget.
QDialog *SoakWindow::visibleOutcome() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QString name = widget->objectName();
        if (widget->isVisible() && (name == u"frmUlost" || name == u"frmUwin" || name == u"MMdraw"))
            return qobject_cast<QDialog *>(widget);
    }
    return nullptr;
}

QMessageBox *SoakWindow::visibleMessage() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

std::pair<int, int> SoakWindow::highlightedSigns() const
{
    // A column with no lit key stays -1, which matches no planned count; with plus key 2 alone lit
    // the result is {2, -1}. Were two keys of a column lit, the higher count would be reported.
    int plus = -1, minus = -1;
    for (int count = 0; count < 5; ++count) {
        if (keyColour(plusKeys[count]) == kSignSelected)
            plus = count;
        if (keyColour(minusKeys[count]) == kSignSelected)
            minus = count;
    }
    return {plus, minus};
}

QString SoakWindow::snapshot() const
{
    // Two snapshots are equal when these texts, colours and lengths are. The panels add only their
    // number of lines, so a changed line in a panel of the same length does not show.
    QString text = entry->text() + u'|' + computerGuess->text() + u'|';
    for (const QPushButton *key : allKeys)
        text += keyColour(key).name();
    return text + u'|' + QString::number(playerPanel->lines().size()) + u'|'
           + QString::number(computerPanel->lines().size());
}

}  // namespace tarvik::soak
