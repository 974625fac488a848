#include "ui/helpwindow.h"

#include "board/layout.h"
#include "ui/looks.h"
#include "ui/spinningtop.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace tarvik::ui {

namespace {

QLabel *textLabel(QWidget *parent, const QString &text, const QFont &font, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setGeometry(place);
    setTextColour(label, qColour(board::helpWindow().text));
    return label;
}

}  // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, fixedSizeWindowFlags(Qt::Window))
{
    const board::HelpLayout &layout = board::helpWindow();
    setObjectName(qString(layout.name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qText(layout.caption));
    setWindowIcon(secondaryWindowIcon());
    setPalette(fixedPalette());
    const QSize fullSize(twips(layout.clientWidth), twips(layout.clientHeight));
    setFixedSize(fullSize);
    setAccessibleName(qText(layout.caption));

    // The whole client area scrolls; it shows no scroll bar while the window has its
    // full size, and lets the player reach everything once it is shrunk to the screen.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("helpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("helpContent"));
    content->setFixedSize(fullSize);

    // The help "picture": dark blue inside the frame's 2 px sunken border. Real text
    // rather than a bitmap, so it scales and a screen reader reads it.
    auto *frame = new QFrame(content);
    frame->setObjectName(qString(layout.frameName));
    frame->setAccessibleName(qText(layout.frameAccessibleName));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(twipsRect(layout.frame));
    setBackgroundColour(frame, qColour(layout.frameBackground));

    auto *picture = new QWidget(frame);
    picture->setObjectName(QStringLiteral("helpPicture"));
    picture->setGeometry(2, 2, layout.pictureWidth, layout.pictureHeight);
    setBackgroundColour(picture, qColour(layout.pictureBackground));

    QLabel *title = textLabel(picture, qText(layout.title), qFont(layout.titleFont),
                              {layout.titleX, layout.titleY, layout.titleWidth, layout.titleHeight});
    title->setObjectName(QStringLiteral("helpTitle"));
    setTextColour(title, qColour(layout.heading));

    const QString heading = qColour(layout.heading).name();
    for (const board::HelpSection &s : layout.sections) {
        const QString text = QStringLiteral("<h3 style=\"color:%1; margin-bottom:4px\">%2</h3>%3")
                                 .arg(heading, qText(s.heading), qText(s.body));
        QLabel *label = textLabel(picture, text, qFont(layout.bodyFont), {s.x, s.y, s.width, s.height});
        label->setObjectName(qString(s.name));
        // Named by its whole text: a reader that reads a window's labels as it opens
        // reads them by name, and the heading alone would tell nothing of the rules.
        label->setAccessibleName(QTextDocumentFragment::fromHtml(text).toPlainText().simplified());
    }
    scroll->setWidget(content);

    // Escape closes it, as it does the other small windows.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // On a screen too small for it, the window takes the room there is, and keeps the
    // picture's full width or height where that still fits beside a scroll bar.
    centreOnScreen(this, [this, fullSize](QSize room) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        QSize fitted = fullSize;
        if (fitted.width() > room.width())
            fitted.setHeight(fitted.height() + bar);
        if (fitted.height() > room.height())
            fitted.setWidth(fitted.width() + bar);
        setFixedSize(fitted.boundedTo(room));
    });
}

}  // namespace tarvik::ui
