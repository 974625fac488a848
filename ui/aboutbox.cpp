#include "ui/aboutbox.h"

#include "board/layout.h"
#include "ui/looks.h"
#include "ui/spinningtop.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tarvik::ui {

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    const board::DialogLayout &layout = board::aboutBox();
    setObjectName(qString(layout.name));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // A dialog of the main window: transient for it, so desktops keep it out of the
    // task bar; fixed size, title and close button only.
    setWindowFlags(fixedSizeWindowFlags(Qt::Dialog));
    setWindowTitle(qText(layout.caption));
    setWindowIcon(secondaryWindowIcon());
    setFixedSize(twips(layout.clientWidth), twips(layout.clientHeight));

    setPalette(fixedPalette());
    setBackgroundColour(this, qColour(layout.background));
    setTextColour(this, qColour(layout.text));

    QPushButton *ok = nullptr;
    for (const board::DialogControl &c : layout.controls) {
        QWidget *widget = nullptr;
        switch (c.kind) {
        case board::DialogKind::Label: {
            auto *label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setText(qText(c.content));
            label->setFont(qFont(c.font));
            setTextColour(label, qColour(c.colour));
            // Sized to its text, so the label never clips it.
            label->move(twips(c.place.x), twips(c.place.y));
            label->adjustSize();
            if (c.tooltip != board::TextId::None) {
                // The address is in the tooltip, which a reader does not show: it is
                // in the name too, which it reads with the box's other texts.
                label->setAccessibleDescription(qText(c.tooltip));
            }
            widget = label;
            break;
        }
        case board::DialogKind::Picture: {
            auto *photo = new QLabel(this);
            photo->setPixmap(QPixmap(QStringLiteral(":/pictures/") + qString(c.picture)));
            photo->setGeometry(twipsRect(c.place));
            widget = photo;
            break;
        }
        default: {
            ok = new QPushButton(qText(c.content), this);
            ok->setGeometry(twipsRect(c.place));
            ok->setFont(qFont(c.font));
            setFlatColour(ok, qColour(c.colour));
            // Default key for Enter; QDialog makes Escape close it as the cancel key.
            ok->setAutoDefault(true);
            ok->setDefault(true);
            connect(ok, &QPushButton::clicked, this, &QWidget::close);
            widget = ok;
            break;
        }
        }
        widget->setObjectName(qString(c.name));
        if (c.tooltip != board::TextId::None)
            widget->setToolTip(qText(c.tooltip));
        if (c.accessibleName != board::TextId::None)
            widget->setAccessibleName(qText(c.accessibleName));
    }
    if (ok)
        ok->setFocus();

    centreOnScreen(this);
}

}  // namespace tarvik::ui
