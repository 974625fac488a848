/*
 * Turns a layout table into a hidden, non-modal dialog that asks a question after a lost, won or
 * drawn game. The create functions pick the table and the title, and buildDialog() makes the
 * window and its controls. The answers leave as signals, so the caller connects to them before
 * showing the dialog, as MainWindow::openOutcome() does. Closing deletes the dialog, so code that
 * can run after a close has to hold a guarded pointer.
 */
#include "ui/outcomedialogs.h"

#include "board/layout.h"
#include "ui/looks.h"
#include "ui/spinningtop.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace tarvik::ui {

namespace {

using board::DialogKind;

OutcomeDialog *buildDialog(QWidget *parent, const QString &caption, const board::DialogLayout &layout)
{
    auto *dialog = new OutcomeDialog(parent);
    dialog->setObjectName(qString(layout.name));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setWindowTitle(caption);
    dialog->setWindowIcon(secondaryWindowIcon());
    dialog->setPalette(fixedPalette());
    setBackgroundColour(dialog, qColour(layout.background));

    const QSize client(twips(layout.clientWidth), twips(layout.clientHeight));
    if (layout.fixedBorder) {
        // A dialog of the main window: transient for it, so desktops keep it out
        // of the task bar; fixed size, title and close button only.
        dialog->setWindowFlags(fixedSizeWindowFlags(Qt::Dialog));
        dialog->setFixedSize(client);
    } else {
        // A normal window with a sizable border and all title-bar buttons.
        dialog->setWindowFlags(Qt::Window);
        dialog->resize(client);
    }

    QPushButton *yes = nullptr;
    for (const board::DialogControl &c : layout.controls) {
        const QString content = qText(c.content);
        QWidget *widget = nullptr;
        switch (c.kind) {
        case DialogKind::Label: {
            auto *label = new QLabel(dialog);
            // Left on automatic, a label would take text that looks like HTML for markup.
            label->setTextFormat(Qt::PlainText);
            label->setText(content);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(c.wrap);
            setTextColour(label, qColour(c.colour));
            widget = label;
            break;
        }
        case DialogKind::Picture: {
            auto *picture = new QLabel(dialog);
            picture->setPixmap(QPixmap(QStringLiteral(":/pictures/") + qString(c.picture)));
            picture->setAlignment(Qt::AlignCenter);
            setBackgroundColour(picture, qColour(c.colour));
            widget = picture;
            break;
        }
        case DialogKind::Yes:
        case DialogKind::No:
        case DialogKind::Ok: {
            auto *button = new QPushButton(content, dialog);
            setFlatColour(button, qColour(c.colour));
            // An auto-default button becomes the default while it has the focus, so Enter on a
            // focused NO answers NO and not YES.
            button->setAutoDefault(true);
            if (c.kind == DialogKind::Yes) {
                button->setDefault(true);
                yes = button;
                QObject::connect(button, &QPushButton::clicked, dialog, [dialog] {
                    // The new game may already have closed or replaced this dialog.
                    const QPointer<OutcomeDialog> self(dialog);
                    // Receivers in this thread run inside the emit, so the dialog may be closed
                    // before it returns.
                    Q_EMIT dialog->yesChosen();
                    if (self)
                        self->close();
                });
            } else {
                // NO and OK both come here and leave the dialog open; closing it is up to the
                // receiver.
                QObject::connect(button, &QPushButton::clicked, dialog, [dialog] { Q_EMIT dialog->noChosen(); });
            }
            widget = button;
            break;
        }
        }
        widget->setObjectName(qString(c.name));
        widget->setAccessibleName(qText(c.accessibleName));
        widget->setFont(qFont(c.font));
        // No shift as in buildControls(): every control is a direct child of the dialog.
        widget->setGeometry(twipsRect(c.place));
    }
    // Focus given while the dialog is hidden takes effect once it is shown and active, so Enter or
    // Space answers YES at once.
    if (yes)
        yes->setFocus();
    return dialog;
}

}  // namespace

void OutcomeDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject (close) on Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // The rest must reach QDialog, whose Enter handling clicks the default button.
    QDialog::keyPressEvent(event);
}

// The caller gives the title here; the other two read theirs from the layout.
OutcomeDialog *createLostDialog(QWidget *parent, const QString &caption)
{
    return buildDialog(parent, caption, board::outcomeDialog(gameflow::Outcome::Lost));
}

OutcomeDialog *createWonDialog(QWidget *parent)
{
    const board::DialogLayout &layout = board::outcomeDialog(gameflow::Outcome::Won);
    return buildDialog(parent, qText(layout.caption), layout);
}

OutcomeDialog *createDrawDialog(QWidget *parent)
{
    const board::DialogLayout &layout = board::outcomeDialog(gameflow::Outcome::Draw);
    return buildDialog(parent, qText(layout.caption), layout);
}

}  // namespace tarvik::ui
