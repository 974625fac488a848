// The windows Form1 opens: outcome dialogs, message boxes, help and About, and
// how they all go when the program ends.

#include "ui/mainwindow.h"

#include "ui/aboutbox.h"
#include "ui/accessibility.h"
#include "ui/helpwindow.h"
#include "ui/looks.h"
#include "ui/mainwindowparts.h"
#include "ui/outcomedialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace tarvik::ui {

using namespace form1;

void MainWindow::showOutcome(gameflow::Outcome outcome, const std::string &caption)
{
    if (outcome_)
        outcome_->close();
    switch (outcome) {
    case gameflow::Outcome::Lost:
        outcome_ = createLostDialog(this, QString::fromStdString(caption));
        break;
    case gameflow::Outcome::Won:
        outcome_ = createWonDialog(this);
        break;
    case gameflow::Outcome::Draw:
        outcome_ = createDrawDialog(this);
        break;
    }
    connect(outcome_, &OutcomeDialog::yesChosen, this, [this] { controller_->playAgain(); });
    connect(outcome_, &OutcomeDialog::noChosen, this, &MainWindow::endProgram);
    // The last history line goes before the dialog, which a reader then reads whole.
    announcer_->tellPending();
    showInFront(outcome_);
}

QMessageBox *MainWindow::messageBox(const std::string &text, const QString &name)
{
    // One box serves every message. A box made anew for each would get palettes with
    // new cache keys, so what the style caches while painting its OK key could never
    // be used again and would pile up in Qt's pixmap cache, game after game.
    if (!message_) {
        message_ = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tarvik"), QString(), QMessageBox::Ok, this);
        message_->setFont(sansFont(kNormalFont));
        message_->setPalette(fixedPalette());
    }
    disconnect(message_, &QMessageBox::finished, this, nullptr);
    // The game writes line breaks as CR LF; a label wants LF alone.
    QString message = QString::fromStdString(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message_->setText(message);
    message_->setObjectName(name);
    announcer_->tellPending();  // before the box, which a reader then reads whole
    return message_;
}

void MainWindow::showRepeatedNumber(const std::string &text)
{
    messageBox(text, QStringLiteral("repeatedNumber"))->open();
}

void MainWindow::showInconsistentAnswers(const std::string &text)
{
    QMessageBox *box = messageBox(text, QStringLiteral("inconsistentAnswers"));
    connect(box, &QMessageBox::finished, this, [this] {
        if (!ending_)
            controller_->inconsistentAcknowledged();
    });
    box->open();
}

void MainWindow::endProgram()
{
    if (ending_)
        return;
    ending_ = true;
    // Every window goes with the main one, whatever the game is doing.
    if (message_ && message_->isVisible())
        message_->done(QMessageBox::Ok);
    QApplication::closeAllWindows();
    close();
    QCoreApplication::quit();
}

void MainWindow::showHelp()
{
    if (!help_)
        help_ = new HelpWindow(this);
    showInFront(help_);
}

void MainWindow::showAbout()
{
    if (!about_)
        about_ = new AboutBox(this);
    showInFront(about_);
}

}  // namespace tarvik::ui
