// The windows Form1 opens: outcome dialogs, message boxes, help and About, and
// how they all go when the program ends.

#include "ui/mainwindow.h"

#include "ui/aboutbox.h"
#include "ui/helpwindow.h"
#include "ui/looks.h"
#include "ui/mainwindowparts.h"
#include "ui/outcomedialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace tarvik::ui {

using namespace form1;

namespace {

QMessageBox *messageBox(QWidget *parent, const std::string &text)
{
    // The game writes line breaks as CR LF; a label wants LF alone.
    QString message = QString::fromStdString(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tarvik"), message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setFont(sansFont(kNormalFont));
    box->setPalette(fixedPalette());
    return box;
}

}  // namespace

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
    showInFront(outcome_);
}

void MainWindow::showRepeatedNumber(const std::string &text)
{
    message_ = messageBox(this, text);
    message_->setObjectName(QStringLiteral("repeatedNumber"));
    message_->open();
}

void MainWindow::showInconsistentAnswers(const std::string &text)
{
    message_ = messageBox(this, text);
    message_->setObjectName(QStringLiteral("inconsistentAnswers"));
    connect(message_, &QMessageBox::finished, this, [this] {
        if (!ending_)
            controller_->inconsistentAcknowledged();
    });
    message_->open();
}

void MainWindow::endProgram()
{
    if (ending_)
        return;
    ending_ = true;
    // Every window goes with the main one, whatever the game is doing.
    if (message_)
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
