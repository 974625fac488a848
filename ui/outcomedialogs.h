#pragma once
// The three "Play again?" dialogs: lost, won and draw.

#include <QDialog>

namespace tarvik::ui {

// YES (the default key) emits yesChosen() and closes the dialog; NO emits
// noChosen(); closing from the title bar emits neither. There is no cancel key:
// Escape does nothing, so a stray press cannot hide YES.
class OutcomeDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;

Q_SIGNALS:
    void yesChosen();
    void noChosen();
};

// Each is created hidden, deletes itself when closed, and carries the fixed
// window icon of the secondary windows.
OutcomeDialog *createLostDialog(QWidget *parent, const QString &caption);
OutcomeDialog *createWonDialog(QWidget *parent);
OutcomeDialog *createDrawDialog(QWidget *parent);

}  // namespace tarvik::ui
