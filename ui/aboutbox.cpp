#include "ui/aboutbox.h"

#include "ui/looks.h"
#include "ui/spinningtop.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tarvik::ui {

namespace {

QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                  const QColor &colour, int x, int y)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setTextColour(label, colour);
    // Sized to its text, so the label never clips it.
    label->move(twips(x), twips(y));
    label->adjustSize();
    return label;
}

}  // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // A dialog of the main window: transient for it, so desktops keep it out of the
    // task bar; fixed size, title and close button only.
    setWindowFlags(fixedSizeWindowFlags(Qt::Dialog));
    setWindowTitle(QStringLiteral("About the game..."));
    setWindowIcon(secondaryWindowIcon());
    setFixedSize(twips(3150), twips(2760));

    setPalette(fixedPalette());
    setBackgroundColour(this, QColor(0xC0, 0xFF, 0xFF));
    setTextColour(this, Qt::black);

    textLabel(this, QStringLiteral("lblTitle"), QStringLiteral("QUORLAN 2.0 (the smarter version)"),
              sansFont(11), Qt::black, 120, 120);
    textLabel(this, QStringLiteral("lblDescription"), QStringLiteral("Number Guessing Game."),
              sansFont(11), Qt::black, 120, 405);
    textLabel(this, QStringLiteral("lblVersion"), QStringLiteral("By The Tarvik developers"),
              serifFont(11, true), QColor(0x80, 0x00, 0x00), 120, 705);
    QLabel *mail = textLabel(this, QStringLiteral("Label1"), QStringLiteral("E-mail"),
                             serifFont(11, true), Qt::black, 2400, 705);
    mail->setToolTip(QStringLiteral("tarvik@example.org"));
    // The address is in the tooltip, which a reader does not show: it is in the name,
    // which it reads with the box's other texts as the box opens.
    mail->setAccessibleName(QStringLiteral("E-mail address tarvik@example.org"));
    mail->setAccessibleDescription(QStringLiteral("tarvik@example.org"));

    auto *photo = new QLabel(this);
    photo->setObjectName(QStringLiteral("picIcon"));
    photo->setPixmap(QPixmap(QStringLiteral(":/pictures/photograph.png")));
    photo->setGeometry(twipsRect(120, 960, 2925, 1260));
    photo->setToolTip(QStringLiteral(
        "That was what I used to do before I began writing unnecessary programs!"));
    photo->setAccessibleName(QStringLiteral("Photograph of a sailing boat on a lake"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAccessibleName(QStringLiteral("OK, close"));
    ok->setGeometry(twipsRect(120, 2280, 2925, 345));
    ok->setFont(sansFont(13, true));
    setFlatColour(ok, QColor(0xC0, 0x00, 0x00));
    ok->setToolTip(QStringLiteral("Move your mouse on the picture!"));
    // Default key for Enter; QDialog makes Escape close it as the cancel key.
    ok->setAutoDefault(true);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    centreOnScreen(this);
}

}  // namespace tarvik::ui
