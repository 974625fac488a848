#include "ui/helpwindow.h"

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

// The help "picture": 897 x 541 px of dark blue inside Picture1's 2 px sunken
// border. Real text rather than a bitmap, so it scales and a screen reader reads it.
constexpr int pictureWidth = 897, pictureHeight = 541;
const QColor helpBlue(0x00, 0x00, 0x70);

struct Section {
    const char16_t *name;
    const char16_t *heading;
    const char16_t *body;  // rich text paragraphs
    QRect place;           // within the picture, in pixels
};

const Section sections[] = {
    {u"helpGame", u"The game",
     u"<p>You and the computer each hold a secret number, and each side tries to find "
     u"the other's. Every guess is answered with <b>+</b> and <b>-</b> signs that tell how "
     u"close it came.</p>"
     u"<p>You win if you find the computer's number before it finds yours.</p>",
     {24, 64, 410, 124}},
    {u"helpRules", u"The rules",
     u"<p>A secret number has four digits, all different, and its first digit is not 0: "
     u"1023, 9125 and 5678 are valid numbers; 0231, 9121 and 5677 are not.</p>"
     u"<p>A guess gets a <b>+</b> for each of its digits that stands at exactly the same "
     u"place in the secret, and a <b>-</b> for each digit that is in the secret at another "
     u"place. So there are never more than four signs, and four plus signs mean the number "
     u"has been found.</p>"
     u"<p><i>Example:</i> if the secret is 1234, the guess 6241 gets one plus and two minus "
     u"signs (+ - -): the 2 is in its place, the 4 and the 1 are in the number but "
     u"elsewhere, and there is no 6.</p>"
     u"<p>You always make the first guess, and both sides always get the same number of "
     u"guesses: when you find the computer's number, it still has its turn in that round, "
     u"and if it finds yours too, the game is a draw.</p>",
     {24, 196, 410, 330}},
    {u"helpPlaying", u"Playing",
     u"<p>Choose <b>Game &gt; New</b> to start. Type your number on the blue digit keypad "
     u"and press <b>Confirm Number</b>; <b>C</b> deletes the last digit and <b>CA</b> "
     u"clears the whole number. When the computer shows its guess under <i>My guess is</i>, "
     u"select the number of plus and of minus signs it has earned on the red sign keypad "
     u"and press <b>Confirm Signs</b>.</p>"
     u"<p>You can use the mouse or the numeric keypad alone. Its digit keys type your "
     u"number and its decimal point deletes the last digit; while you answer, each press "
     u"of its <b>+</b> or <b>-</b> key adds one sign of that kind, and the decimal point "
     u"resets the answer to none. <b>Enter</b> confirms the number or the answer.</p>",
     {462, 64, 410, 246}},
    {u"helpStrategy", u"Strategy",
     u"<p>There are 4536 possible secret numbers. Use your first guesses to gain "
     u"information rather than to hit the number: a guess whose signs tell you a lot is "
     u"worth more than a lucky shot.</p>"
     u"<p>The computer thinks for a while in its first moves and gets faster as the "
     u"game goes on.</p>",
     {462, 334, 410, 170}},
};

QLabel *textLabel(QWidget *parent, const QString &text, const QFont &font, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setGeometry(place);
    setTextColour(label, Qt::white);
    return label;
}

}  // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, fixedSizeWindowFlags(Qt::Window))
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Game Help"));
    setWindowIcon(secondaryWindowIcon());
    setPalette(fixedPalette());
    const QSize fullSize(twips(13515), twips(8190));
    setFixedSize(fullSize);
    setAccessibleName(QStringLiteral("Game Help"));

    // The whole client area scrolls; it shows no scroll bar while the window has its
    // full size, and lets the player reach everything once it is shrunk to the screen.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("helpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("helpContent"));
    content->setFixedSize(fullSize);

    auto *frame = new QFrame(content);
    frame->setObjectName(QStringLiteral("Picture1"));
    frame->setAccessibleName(QStringLiteral("How to play Tarvik"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(twipsRect(0, 0, 13515, 8175));
    setBackgroundColour(frame, Qt::white);

    auto *picture = new QWidget(frame);
    picture->setObjectName(QStringLiteral("helpPicture"));
    picture->setGeometry(2, 2, pictureWidth, pictureHeight);
    setBackgroundColour(picture, helpBlue);

    QLabel *title = textLabel(picture, QStringLiteral("How to play Tarvik"), sansFont(26, true),
                              {24, 14, 848, 36});
    title->setObjectName(QStringLiteral("helpTitle"));
    setTextColour(title, QColor(0xFF, 0xE0, 0x40));

    for (const Section &s : sections) {
        const QString text =
            QStringLiteral("<h3 style=\"color:#ffe040; margin-bottom:4px\">%1</h3>%2")
                .arg(QString::fromUtf16(s.heading), QString::fromUtf16(s.body));
        QLabel *label = textLabel(picture, text, sansFont(14), s.place);
        label->setObjectName(QString::fromUtf16(s.name));
        // Named by its whole text: a reader that reads a window's labels as it opens
        // reads them by name, and the heading alone would tell nothing of the rules.
        label->setAccessibleName(QTextDocumentFragment::fromHtml(text).toPlainText().simplified());
    }
    scroll->setWidget(content);

    // Escape closes it, as it does the other small windows.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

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
