#include "ui/outcomedialogs.h"

#include "ui/looks.h"
#include "ui/spinningtop.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSize>

#include <initializer_list>

namespace tarvik::ui {

namespace {

// One control of a dialog, geometry in twips.
struct Control {
    enum Kind { Label, Picture, Yes, No };
    Kind kind;
    const char16_t *name;     // object name
    const char16_t *content;  // caption, or the picture's resource path
    const char16_t *accessibleName;
    int x, y, width, height;
    QColor colour;  // label text, button face
    QFont font;
    bool wordWrap = false;
};

struct Layout {
    const char16_t *name;
    QSize clientTwips;
    bool fixedBorder;
};

OutcomeDialog *buildDialog(QWidget *parent, const QString &caption, const Layout &layout,
                           std::initializer_list<Control> controls)
{
    auto *dialog = new OutcomeDialog(parent);
    dialog->setObjectName(QString::fromUtf16(layout.name));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setWindowTitle(caption);
    dialog->setWindowIcon(secondaryWindowIcon());
    dialog->setPalette(fixedPalette());
    setBackgroundColour(dialog, Qt::black);

    const QSize client(twips(layout.clientTwips.width()), twips(layout.clientTwips.height()));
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

    for (const Control &c : controls) {
        const QString name = QString::fromUtf16(c.name);
        const QString content = QString::fromUtf16(c.content);
        QWidget *widget = nullptr;
        switch (c.kind) {
        case Control::Label: {
            auto *label = new QLabel(dialog);
            label->setTextFormat(Qt::PlainText);
            label->setText(content);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(c.wordWrap);
            setTextColour(label, c.colour);
            widget = label;
            break;
        }
        case Control::Picture: {
            auto *picture = new QLabel(dialog);
            picture->setPixmap(QPixmap(content));
            picture->setAlignment(Qt::AlignCenter);
            setBackgroundColour(picture, Qt::black);
            widget = picture;
            break;
        }
        case Control::Yes:
        case Control::No: {
            auto *button = new QPushButton(content, dialog);
            setFlatColour(button, c.colour);
            button->setAutoDefault(true);
            if (c.kind == Control::Yes) {
                button->setDefault(true);
                QObject::connect(button, &QPushButton::clicked, dialog, [dialog] {
                    // The new game may already have closed or replaced this dialog.
                    const QPointer<OutcomeDialog> self(dialog);
                    Q_EMIT dialog->yesChosen();
                    if (self)
                        self->close();
                });
            } else {
                QObject::connect(button, &QPushButton::clicked, dialog,
                                 [dialog] { Q_EMIT dialog->noChosen(); });
            }
            widget = button;
            break;
        }
        }
        widget->setObjectName(name);
        widget->setAccessibleName(QString::fromUtf16(c.accessibleName));
        widget->setFont(c.font);
        widget->setGeometry(twipsRect(c.x, c.y, c.width, c.height));
    }
    if (auto *yes = dialog->findChild<QPushButton *>(QStringLiteral("Command1")))
        yes->setFocus();
    return dialog;
}

const QColor labelRed(0xFF, 0x00, 0x00);

}  // namespace

void OutcomeDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject (close) on Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

OutcomeDialog *createLostDialog(QWidget *parent, const QString &caption)
{
    const QColor green(0x00, 0xC0, 0x00);
    return buildDialog(
        parent, caption, {u"frmUlost", {4305, 1170}, true},
        {
            {Control::Label, u"Label1", u"Play again?", u"Play again?", 120, 120, 3495, 375,
             labelRed, sansFont(20, true)},
            {Control::Picture, u"Picture1", u":/pictures/wheelchair.png", u"Wheelchair sign",
             1920, 480, 480, 480, Qt::black, sansFont(11, true)},
            {Control::Yes, u"Command1", u"YES", u"Yes, play again", 120, 720, 1455, 375, green,
             sansFont(11, true)},
            {Control::No, u"Command2", u"NO", u"No, quit the game", 2760, 720, 1455, 375, green,
             sansFont(11, true)},
        });
}

OutcomeDialog *createWonDialog(QWidget *parent)
{
    const QColor darkRed(0xC0, 0x00, 0x00);
    return buildDialog(
        parent, QStringLiteral("You Won!"), {u"frmUwin", {4080, 1875}, true},
        {
            {Control::Label, u"Label1", u"Congratulations!  Play again?",
             u"Congratulations! Play again?", 240, 120, 2535, 735, labelRed, sansFont(20, true),
             true},
            {Control::Picture, u"Picture2", u":/pictures/cartoonface.png", u"Smiling cartoon face",
             1800, 960, 480, 480, Qt::black, sansFont(11, true)},
            {Control::Yes, u"Command1", u"YES", u"Yes, play again", 240, 1320, 1215, 375, darkRed,
             sansFont(11, true)},
            {Control::No, u"Command2", u"NO", u"No, quit the game", 2640, 1320, 1215, 375, darkRed,
             sansFont(11, true)},
        });
}

OutcomeDialog *createDrawDialog(QWidget *parent)
{
    const QColor olive(0xC0, 0xC0, 0x00);
    return buildDialog(
        parent, QStringLiteral(" It's a draw!"), {u"MMdraw", {2790, 1710}, false},
        {
            {Control::Label, u"Label1", u" Not bad at all!", u"Not bad at all!", 0, 120, 3495, 375,
             labelRed, sansFont(20, true)},
            {Control::Label, u"Label2", u" Play again?", u"Play again?", 0, 600, 1935, 375,
             labelRed, sansFont(20, true)},
            {Control::Picture, u"Picture1", u":/pictures/handshake.png", u"Handshake", 2040, 480,
             480, 480, Qt::black, sansFont(11)},
            {Control::Yes, u"Command1", u"YES", u"Yes, play again", 120, 1200, 1215, 375, olive,
             sansFont(11)},
            {Control::No, u"Command2", u"NO", u"No, quit the game", 1440, 1200, 1215, 375, olive,
             sansFont(11)},
        });
}

}  // namespace tarvik::ui
