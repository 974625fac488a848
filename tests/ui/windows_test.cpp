// The secondary windows and the spinning-top icon: outcome dialogs, help, About,
// built from the board's models; what the models say is the board's to test, here
// only that it reaches the widgets and that the widgets' events reach the intents.
#include "board/statistics.h"
#include "board/window.h"
#include "ui/looks.h"
#include "ui/smallwindow.h"
#include "ui/spinningtop.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

#include <QTextDocument>

#include <functional>
#include <memory>

using namespace tarvik::ui;
using namespace Qt::StringLiterals;

namespace {

using tarvik::board::Action;
using tarvik::board::Intent;
using tarvik::board::WindowId;
using tarvik::gameflow::Outcome;
using DialogFactory = std::function<tarvik::board::WindowModel()>;

// A window built from its model, with the intents it sent.
struct Built {
    // The callback captures this, so a Built has to stay where it was constructed: a copy or a
    // move would leave the window reporting to the old object. The window gets no parent, which
    // leaves its deletion to the destructor below or to the window itself.
    explicit Built(const tarvik::board::WindowModel &model)
        : window(buildWindow(model, nullptr, [this](Intent intent) { sent.push_back(intent); }))
    {
    }
    // The QPointer turns null once the window has deleted itself on closing, and deleting null
    // does nothing, so tests that close the window and tests that leave it open both end cleanly.
    // The destructor body runs before the members go, so sent still exists while the window is
    // torn down.
    ~Built() { delete window.data(); }
    // Searches the whole tree below the window by object name and type, and gives null when either
    // does not match. The window must still exist, since it is dereferenced here.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    // Declared before window on purpose: members are initialised in this order, so the list is
    // ready before buildWindow receives a callback that appends to it.
    std::vector<Intent> sent;
    QPointer<QWidget> window;
};

// What a screen reader is told a widget is about.
QString description(QWidget *widget)
{
    // Asks the accessibility interface and not the widget's own property, because Qt's standard
    // widget interface falls back to the tooltip when no description is set. A test of the
    // property alone would miss a tooltip that is read aloud.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// What one label must show and where. The place holds x, y, width and height in twips, 15 to the
// pixel: {120, 120, 3495, 375} is a label at (8, 8), 233 pixels wide and 25 high.
struct LabelCheck {
    QString name;
    QString text;
    QRect twipsPlace;
};

// Brings a frame to one fixed pixel format, so that two frames can be compared byte by byte and
// alpha can be read straight from a pixel. At four bytes a pixel the rows need no padding, so no
// stray bytes enter the comparison.
QImage frameImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// These let QTest columns carry the types. The macro specialises a Qt template, so it has to stand
// at global scope, outside the unnamed namespace, and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(DialogFactory)
Q_DECLARE_METATYPE(std::vector<Intent>)
Q_DECLARE_METATYPE(QList<LabelCheck>)

class WindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds a table by name: a slot ending in _data is not run as a test but fills the
    // rows for the slot without the suffix. Renaming one of a pair without the other cuts the test
    // off from its rows.
    void outcomeDialogLayout_data();
    void outcomeDialogLayout();
    void outcomeButtons_data();
    void outcomeButtons();

    void aboutBoxContents();
    void aboutBoxCloses_data();
    void aboutBoxCloses();

    void helpWindowLayout();
    void helpTextIsComplete_data();
    void helpTextIsComplete();
    void helpEscapeAsksToClose();

    void statisticsWindow();

    void iconFramesAreDistinct32PixelFrames();
    void iconFrameIndexWrapsRound();
    void iconDrawsAtAnySize();
    void iconSvgIsWellFormed();
};

// --- Outcome dialogs -----------------------------------------------------------------

void WindowsTest::outcomeDialogLayout_data()
{
    // The values streamed into a row must follow the order and the exact types of these columns.
    // The first is a factory and not a finished model, so the model is built when its row runs,
    // not while the table is being filled.
    QTest::addColumn<DialogFactory>("factory");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("fixedBorder");
    QTest::addColumn<QList<LabelCheck>>("labels");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("yesPlace");
    QTest::addColumn<QRect>("noPlace");
    QTest::addColumn<QColor>("buttonColour");

    // The secret number is passed in as text and has to come back at the end of the caption. In
    // pixels the client area is 287 by 78, and the buttons start at x 8 and x 184.
    QTest::newRow("lost: fixed dialog, green buttons, wheelchair")
        << DialogFactory([] { return tarvik::board::outcomeWindow(Outcome::Lost, "9012"); }) << u"frmUlost"_s
        << u" You have lost! My number was : 9012"_s << QSize(4305, 1170) << true
        << QList<LabelCheck>{{u"Label1"_s, u"Play again?"_s, {120, 120, 3495, 375}}} << u"Picture1"_s
        << QRect(120, 720, 1455, 375) << QRect(2760, 720, 1455, 375) << QColor(0x00, 0xC0, 0x00);
    QTest::newRow("won: fixed dialog, dark red buttons, cartoon face")
        << DialogFactory([] { return tarvik::board::outcomeWindow(Outcome::Won, {}); }) << u"frmUwin"_s << u"You Won!"_s
        << QSize(4080, 1875) << true
        << QList<LabelCheck>{{u"Label1"_s, u"Congratulations!  Play again?"_s, {240, 120, 2535, 735}}} << u"Picture2"_s
        << QRect(240, 1320, 1215, 375) << QRect(2640, 1320, 1215, 375) << QColor(0xC0, 0x00, 0x00);
    // The first label is wider than the window: 3495 twips are 233 pixels, against a client width
    // of 2790 twips, or 186 pixels. The test compares the label with its own place, so the
    // overhang is part of the expected layout.
    QTest::newRow("draw: resizable window, olive buttons, handshake")
        << DialogFactory([] { return tarvik::board::outcomeWindow(Outcome::Draw, {}); }) << u"MMdraw"_s
        << u" It's a draw!"_s << QSize(2790, 1710) << false
        << QList<LabelCheck>{{u"Label1"_s, u" Not bad at all!"_s, {0, 120, 3495, 375}},
                             {u"Label2"_s, u" Play again?"_s, {0, 600, 1935, 375}}}
        << u"Picture1"_s << QRect(120, 1200, 1215, 375) << QRect(1440, 1200, 1215, 375) << QColor(0xC0, 0xC0, 0x00);
}

// Reads the dialog without ever showing it, so sizes, places, fonts and palettes must be complete
// when buildWindow returns. Anything left to a show event would fail here.
void WindowsTest::outcomeDialogLayout()
{
    QFETCH(DialogFactory, factory);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, fixedBorder);
    QFETCH(QList<LabelCheck>, labels);
    QFETCH(QString, picture);
    QFETCH(QRect, yesPlace);
    QFETCH(QRect, noPlace);
    QFETCH(QColor, buttonColour);

    Built built(factory());
    auto *dialog = built.window.data();
    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(dialog->windowTitle(), caption);
    QVERIFY(!dialog->isModal());
    // The closing row of outcomeButtons relies on this attribute: it waits for the window to be
    // gone after close().
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->accessibleName(), caption);
    QCOMPARE(dialog->size(), QSize(twips(client.width()), twips(client.height())));
    // Icons have no equality operator, so the cache key stands in for one. Copies of one icon
    // share the key, while a second icon built from the same pixels would get a new one; the
    // dialog must therefore use the shared icon itself.
    QCOMPARE(dialog->windowIcon().cacheKey(), secondaryWindowIcon().cacheKey());
    QVERIFY(dialog->autoFillBackground());
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(Qt::black));

    if (fixedBorder) {
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        // The hint combines the minimise and maximise bits, so a zero result means that neither
        // button was asked for.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
    } else {
        QCOMPARE(dialog->windowType(), Qt::Window);
        QVERIFY(dialog->minimumSize() != dialog->maximumSize());
    }

    for (const LabelCheck &check : labels) {
        auto *label = dialog->findChild<QLabel *>(check.name);
        QVERIFY2(label, qPrintable(check.name));
        QCOMPARE(label->text(), check.text);
        // A reader reads every label as the dialog opens, by a name that says what the
        // label says, but passes over a name of fewer than three words.
        const QString name = label->accessibleName().simplified();
        // Both sides are stripped of outer and doubled blanks first, as some captions begin with a
        // space. " Play again?" has just two words, so its accessible name must go on after them,
        // while " Not bad at all!" has four and may stand as it is.
        QVERIFY2(name.startsWith(check.text.simplified()), qPrintable(name));
        QVERIFY2(name.split(u' ').size() >= 3, qPrintable(name));
        QCOMPARE(label->geometry(), twipsRect(check.twipsPlace.x(), check.twipsPlace.y(), check.twipsPlace.width(),
                                              check.twipsPlace.height()));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(label->font().pixelSize(), 20);
        QVERIFY(label->font().bold());
        // The caption fits its box in the game's font.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        // Two pixels of excess height are allowed. A place of 375 twips is 25 pixels high, so a
        // caption may ask for up to 27; the 735 twips of the won dialog are 49 pixels and allow
        // 51.
        QVERIFY2(needed <= label->height() + 2, qPrintable(check.name));
        // A wrapped label has already been measured at its real width through heightForWidth. A
        // single line has not, so its width needs a check of its own, here without any tolerance.
        if (!label->wordWrap())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(check.name));
    }

    auto *pic = dialog->findChild<QLabel *>(picture);
    QVERIFY(pic);
    QCOMPARE(pic->pixmap().size(), QSize(32, 32));
    QCOMPARE(pic->size(), QSize(32, 32));
    QVERIFY(!pic->accessibleName().isEmpty());

    auto *yes = dialog->findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *no = dialog->findChild<QPushButton *>(QStringLiteral("Command2"));
    QVERIFY(yes && no);
    QCOMPARE(yes->text(), QStringLiteral("YES"));
    QCOMPARE(no->text(), QStringLiteral("NO"));
    // This is what lets Enter press YES in outcomeButtons, where the key is sent to the dialog and
    // not to the button.
    QVERIFY(yes->isDefault());
    QVERIFY(!no->isDefault());
    QVERIFY(!yes->accessibleName().isEmpty() && !no->accessibleName().isEmpty());
    QCOMPARE(yes->geometry(), twipsRect(yesPlace.x(), yesPlace.y(), yesPlace.width(), yesPlace.height()));
    QCOMPARE(no->geometry(), twipsRect(noPlace.x(), noPlace.y(), noPlace.width(), noPlace.height()));
    // QColor::name() gives lower-case hex, such as "#00c000" for the lost dialog, and contains()
    // minds the case, so the style sheet has to spell its colours in lower case too.
    QVERIFY(yes->styleSheet().contains(buttonColour.name()));
    QVERIFY(no->styleSheet().contains(buttonColour.name()));
}

void WindowsTest::outcomeButtons_data()
{
    QTest::addColumn<DialogFactory>("factory");
    QTest::addColumn<QString>("action");
    QTest::addColumn<std::vector<Intent>>("sent");

    const DialogFactory factories[] = {
        [] { return tarvik::board::outcomeWindow(Outcome::Lost, "1234"); },
        [] { return tarvik::board::outcomeWindow(Outcome::Won, {}); },
        [] { return tarvik::board::outcomeWindow(Outcome::Draw, {}); },
    };
    const char *names[] = {"lost", "won", "draw"};
    const std::vector<Intent> yes{{Action::Yes}};
    // Six rows for each of three outcomes, 18 in all. The factories and names arrays are read with
    // the same index, so their order must agree.
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s: YES clicked", names[i]) << factories[i] << u"click YES"_s << yes;
        QTest::addRow("%s: Enter presses YES", names[i]) << factories[i] << u"Enter"_s << yes;
        QTest::addRow("%s: NO clicked", names[i]) << factories[i] << u"click NO"_s << std::vector<Intent>{{Action::No}};
        QTest::addRow("%s: closed from the title bar says nothing", names[i])
            << factories[i] << u"close"_s << std::vector<Intent>{};
        QTest::addRow("%s: Escape does nothing", names[i]) << factories[i] << u"Escape"_s << std::vector<Intent>{};
        QTest::addRow("%s: after Escape, Enter still presses YES", names[i])
            << factories[i] << u"Escape, Enter"_s << yes;
    }
}

// Plays one user action on a shown dialog, then checks both the intents it sent and whether the
// window is still there. YES and NO leave it open, because the dialog reports the answer and does
// not close itself.
void WindowsTest::outcomeButtons()
{
    QFETCH(DialogFactory, factory);
    QFETCH(QString, action);
    QFETCH(std::vector<Intent>, sent);

    Built built(factory());
    QWidget *dialog = built.window;
    dialog->show();
    // Focus and window shortcuts work in the active window, so a key sent before activation could
    // be lost and the row would fail by chance.
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    // The last branch takes every action not named above it, not just "close". A new action in the
    // table needs its own branch here, or it would close the window instead.
    if (action == u"click YES")
        QTest::mouseClick(built.child<QPushButton>("Command1"), Qt::LeftButton);
    else if (action == u"click NO")
        QTest::mouseClick(built.child<QPushButton>("Command2"), Qt::LeftButton);
    else if (action == u"Enter")
        QTest::keyClick(dialog, Qt::Key_Return);
    else if (action == u"Escape")
        QTest::keyClick(dialog, Qt::Key_Escape);
    else if (action == u"Escape, Enter")
        QTest::keyClick(dialog, Qt::Key_Escape), QTest::keyClick(dialog, Qt::Key_Return);
    else
        dialog->close();

    // Compared at once, without waiting: the intents must be sent while the click or key is being
    // handled. The whole list is compared, so an intent sent twice fails as well as a missing one.
    QVERIFY(built.sent == sent);
    // The window closes when the board says so, or from its title bar.
    if (action == u"close")
        QTRY_VERIFY(built.window.isNull());
    else
        QVERIFY(dialog->isVisible());
}

// --- About box -----------------------------------------------------------------------

void WindowsTest::aboutBoxContents()
{
    Built built(tarvik::board::aboutWindow());
    QWidget &about = *built.window;
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About the game..."));
    QCOMPARE(about.size(), QSize(210, 184));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.windowType(), Qt::Dialog);
    QVERIFY(!(about.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!about.isModal());
    QCOMPARE(about.palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(about.windowIcon().cacheKey(), secondaryWindowIcon().cacheKey());

    // An empty text means that the wording is not compared in the loop. The version label uses
    // this and has its wording checked separately after the loop.
    const struct {
        const char *name;
        QString text;
        QPoint place;
        QColor colour;
    } labels[] = {
        {"lblTitle", QStringLiteral("QUORLAN 2.0 (the smarter version)"), {8, 8}, Qt::black},
        {"lblDescription", QStringLiteral("Number Guessing Game."), {8, 27}, Qt::black},
        {"lblVersion", {}, {8, 47}, QColor(0x80, 0x00, 0x00)},
        {"Label1", QStringLiteral("E-mail"), {160, 47}, Qt::black},
    };
    for (const auto &expected : labels) {
        auto *label = about.findChild<QLabel *>(QString::fromLatin1(expected.name));
        QVERIFY2(label, expected.name);
        if (!expected.text.isEmpty())
            QCOMPARE(label->text(), expected.text);
        QCOMPARE(label->pos(), expected.place);
        QCOMPARE(label->palette().color(QPalette::WindowText), expected.colour);
        // Sized to its text and inside the window.
        QCOMPARE(label->size(), label->sizeHint());
        // The box is 210 pixels wide and E-mail starts at x 160, so that label has at most 50
        // pixels before it leaves the window.
        QVERIFY2(about.rect().contains(label->geometry()), expected.name);
    }
    auto *version = about.findChild<QLabel *>(QStringLiteral("lblVersion"));
    auto *mail = about.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(version->text().contains(u"The Tarvik developers"));
    // right() is the last pixel inside the label, not the one after it. The credit line starts at
    // x 8 and E-mail at 160, so it may be 152 pixels wide, ending at 159; one pixel more fails.
    QVERIFY2(version->geometry().right() < mail->x(), "the credit line runs into E-mail");
    QVERIFY(description(mail).endsWith(u"@example.org"));
    QVERIFY(version->font().bold() && mail->font().bold());

    auto *photo = about.findChild<QLabel *>(QStringLiteral("picIcon"));
    QVERIFY(photo);
    // The picture is shown at its natural size, unscaled. It ends at y 148, four pixels above the
    // OK button at 152.
    QCOMPARE(photo->geometry(), QRect(8, 64, 195, 84));
    QCOMPARE(photo->pixmap().size(), QSize(195, 84));
    QCOMPARE(description(photo),
             QStringLiteral("That was what I used to do before I began writing unnecessary programs!"));

    auto *ok = about.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->geometry(), QRect(8, 152, 195, 23));
    // Its tooltip sends the mouse to the picture: shown to the mouse, never read as
    // what the key does.
    QVERIFY(description(ok).isEmpty());
    QCOMPARE(ok->font().pixelSize(), 13);
    QVERIFY(ok->isDefault());
    QVERIFY(ok->styleSheet().contains(u"#c00000"));
}

void WindowsTest::aboutBoxCloses_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Escape closes it") << u"Escape"_s;
    QTest::newRow("Enter presses OK") << u"Enter"_s;
    QTest::newRow("OK clicked") << u"click OK"_s;
}

// Here the test plays the board's part. The box answers all three actions with the same request
// and waits, and the test then closes it as the board would.
void WindowsTest::aboutBoxCloses()
{
    QFETCH(QString, action);
    Built built(tarvik::board::aboutWindow());
    QWidget *about = built.window;
    about->show();
    QVERIFY(QTest::qWaitForWindowActive(about));
    if (action == u"Escape")
        QTest::keyClick(about, Qt::Key_Escape);
    else if (action == u"Enter")
        QTest::keyClick(about, Qt::Key_Return);
    else
        QTest::mouseClick(built.child<QPushButton>("cmdOK"), Qt::LeftButton);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators between macro arguments.
    QVERIFY((built.sent == std::vector<Intent>{{Action::CloseWindow, int(WindowId::About)}}));
    // Must close the window without sending another intent; otherwise the request just recorded
    // would be followed by a second one, which the size check at the end would catch.
    closeQuietly(about);
    // Deletion on close happens later, from the event loop, so this has to wait where a plain
    // check would still find the window.
    QTRY_VERIFY(built.window.isNull());
    QVERIFY(built.sent.size() == 1);  // closed by the board: nothing more is sent
}

// --- Help window ---------------------------------------------------------------------

void WindowsTest::helpWindowLayout()
{
    Built built(tarvik::board::helpWindowModel());
    QWidget &help = *built.window;
    QCOMPARE(help.objectName(), QStringLiteral("Form2"));
    QCOMPARE(help.windowTitle(), QStringLiteral("Game Help"));
    QCOMPARE(help.size(), QSize(901, 546));
    QCOMPARE(help.minimumSize(), help.maximumSize());
    QVERIFY(!(help.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(help.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(help.windowIcon().cacheKey(), secondaryWindowIcon().cacheKey());

    auto *frame = help.findChild<QWidget *>(QStringLiteral("Picture1"));
    QVERIFY(frame);
    QCOMPARE(frame->geometry(), QRect(0, 0, 901, 545));
    auto *picture = frame->findChild<QWidget *>(QStringLiteral("pagePicture"));
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(897, 541));
    const QColor blue = picture->palette().color(QPalette::Window);
    // The name of the colour is put into numbers: blue must outweigh twice the sum of red and
    // green, and the brightest channel must stay below 160. (0, 0, 128) passes, (0, 0, 255) is too
    // bright, and black fails because 0 is not greater than 0.
    QVERIFY2(blue.blue() > 2 * (blue.red() + blue.green()) && blue.value() < 160, "dark blue");

    // Every text block lies inside the picture and none is cut off at the bottom.
    const QList<QLabel *> texts = picture->findChildren<QLabel *>();
    // The count also protects the loop below, which would pass without checking anything if no
    // label were found.
    QCOMPARE(texts.size(), 5);
    // A label's geometry is relative to its parent. Comparing it with the picture's own rectangle,
    // and with other labels, makes sense as long as the labels are direct children of the picture.
    for (QLabel *label : texts) {
        QVERIFY2(picture->rect().contains(label->geometry()), qPrintable(label->objectName()));
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
        for (QLabel *other : texts)
            if (other != label)
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(label->objectName() + u" overlaps "_s + other->objectName()));
    }
}

// The section is the object name of a label, and each phrase must appear in its visible text with
// the same case and with single spaces between words.
void WindowsTest::helpTextIsComplete_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("the game: both sides, signs, how to win")
        << u"helpGame"_s
        << QStringList{u"secret number"_s, u"+"_s, u"-"_s, u"You win if you find the computer's number"_s};
    // The examples have to agree with the rules beside them: 0231 begins with 0, 9121 repeats the
    // 1 and 5677 the 7. With secret 1234 and guess 6241, the 2 is in its place and gives a plus,
    // the 4 and the 1 are misplaced and give two minuses, and the 6 gives nothing.
    QTest::newRow("the rules: valid numbers, signs, order of play, worked example")
        << u"helpRules"_s
        << QStringList{u"four digits, all different"_s,
                       u"first digit is not 0"_s,
                       u"1023, 9125 and 5678 are valid"_s,
                       u"0231, 9121 and 5677 are not"_s,
                       u"exactly the same place"_s,
                       u"four plus signs"_s,
                       u"first guess"_s,
                       u"same number of guesses"_s,
                       u"secret is 1234"_s,
                       u"guess 6241"_s,
                       u"one plus and two minus"_s};
    QTest::newRow("playing: mouse and every numeric-keypad key")
        << u"helpPlaying"_s << QStringList{u"mouse"_s, u"numeric keypad"_s, u"digit keys"_s,   u"decimal point"_s,
                                           u"Enter"_s, u"Confirm Number"_s, u"Confirm Signs"_s};
    QTest::newRow("strategy: information first, the computer's speed")
        << u"helpStrategy"_s << QStringList{u"4536"_s, u"information"_s, u"faster"_s};
}

void WindowsTest::helpTextIsComplete()
{
    QFETCH(QString, section);
    QFETCH(QStringList, phrases);
    Built built(tarvik::board::helpWindowModel());
    auto *label = built.window->findChild<QLabel *>(section);
    QVERIFY(label);
    QVERIFY(!label->accessibleName().isEmpty());
    // The label's text may hold markup. Passing it through a document leaves what the reader sees,
    // so a phrase is found even when a tag or a line break falls in the middle of it.
    QTextDocument document;
    document.setHtml(label->text());
    const QString text = document.toPlainText().simplified();
    for (const QString &phrase : phrases)
        QVERIFY2(text.contains(phrase), qPrintable(u'"' + phrase + u"\" missing from "_s + text));
}

void WindowsTest::helpEscapeAsksToClose()
{
    Built built(tarvik::board::helpWindowModel());
    QWidget *help = built.window;
    help->show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    // Escape sends a request and no more. Nobody acts on it here, so the window is left for Built
    // to delete.
    QVERIFY((built.sent == std::vector<Intent>{{Action::CloseWindow, int(WindowId::Help)}}));
}

// --- Window icon ---------------------------------------------------------------------

void WindowsTest::iconFramesAreDistinct32PixelFrames()
{
    const QList<QIcon> &frames = spinningTopFrames();
    QCOMPARE(frames.size(), kIconFrameCount);
    QCOMPARE(&spinningTopFrames(), &frames);  // built once

    QSet<QByteArray> seen;
    for (int i = 0; i < frames.size(); ++i) {
        QVERIFY(!frames[i].isNull());
        // With 32 by 32 as the single size on offer, frameImage gets the drawn pixels and not a
        // scaled copy.
        QCOMPARE(frames[i].availableSizes(), QList<QSize>{QSize(32, 32)});
        const QImage image = frameImage(frames[i]);
        // This QByteArray constructor copies the bytes, so the set stays valid after the image
        // goes out of scope at the end of the pass.
        seen.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
        // The top stands on a transparent ground: corners clear, centre opaque.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
    }
    // A set drops duplicates, so the sizes agree only if no two frames have the same pixels.
    QCOMPARE(seen.size(), kIconFrameCount);
    // The window tests above compare icons by cache key, which works only if each call hands out
    // the same icon.
    QVERIFY(secondaryWindowIcon().cacheKey() == secondaryWindowIcon().cacheKey());
}

void WindowsTest::iconFrameIndexWrapsRound()
{
    // Eighteen ticks of (frame + 1) mod 18 come back to the first frame, and any
    // index outside 0..17 draws the frame it stands for.
    int frame = 0;
    for (int tick = 0; tick < kIconFrameCount; ++tick) {
        frame = (frame + 1) % kIconFrameCount;
        QVERIFY(frame >= 0 && frame < kIconFrameCount);
    }
    QCOMPARE(frame, 0);
    QCOMPARE(spinningTopImage(kIconFrameCount), spinningTopImage(0));
    // The remainder of a negative number is negative in C++: -1 % 18 is -1, not 17. The drawing
    // code therefore has to do more than take a plain remainder.
    QCOMPARE(spinningTopImage(-1), spinningTopImage(kIconFrameCount - 1));
    // Without this, a function that drew the same picture for every index would pass the two
    // comparisons above.
    QVERIFY(spinningTopImage(1) != spinningTopImage(0));
}

void WindowsTest::iconDrawsAtAnySize()
{
    for (int size : {16, 48, 256}) {
        const QImage image = spinningTopImage(3, size);
        QCOMPARE(image.size(), QSize(size, size));
        // Mostly red in the middle of the body.
        const QColor body = image.pixelColor(size / 2 - size / 8, size * 17 / 32);
        // The sampled point lies an eighth of the width left of centre and just below the middle:
        // (6, 8) at size 16, (18, 25) at 48 and (96, 136) at 256. The comparisons are strict, so
        // black or an empty pixel fails.
        QVERIFY2(body.red() > 2 * body.green() && body.red() > 2 * body.blue(), qPrintable(body.name()));
    }
}

void WindowsTest::iconSvgIsWellFormed()
{
    QSet<QString> documents;
    for (int frame = 0; frame < kIconFrameCount; ++frame) {
        const QString svg = spinningTopSvg(frame);
        QXmlStreamReader xml(svg);
        int shapes = 0;
        // atEnd() also turns true at a parse error, so broken XML ends the loop and does not hang
        // it; hasError() afterwards tells the two endings apart.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && (xml.name() == u"ellipse" || xml.name() == u"polygon"))
                ++shapes;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(svg.contains(u"viewBox=\"0 0 32 32\""));
        // A well-formed but nearly empty drawing would pass the other checks, so a minimum number
        // of shapes is asked for.
        QVERIFY(shapes >= 8);
        documents.insert(svg);
    }
    QCOMPARE(documents.size(), kIconFrameCount);
}

// --- Statistics --------------------------------------------------------------------

void WindowsTest::statisticsWindow()
{
    // The bars are indexed from zero, so bars[3] counts the games that took 4 guesses and appears
    // as computerBar4 and playerBar4. The total is set on its own: the bars add up to 6, yet the
    // window must show the 5 it was given.
    tarvik::stats::Summary summary;
    summary.played = 5;
    summary.computer.bars[3] = 2;
    summary.player.bars[3] = 4;
    Built built(tarvik::board::statisticsWindow(summary, "Cannot write here: Permission denied"));
    QWidget *dialog = built.window;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    QCOMPARE(built.child<QLabel>("figure0")->text(), u"Games played: 5"_s);
    QCOMPARE(built.child<QLabel>("note")->text(), u"Cannot write here: Permission denied"_s);
    // The bars are drawn where the board puts them, in the halves' colours, and named.
    auto *mine = built.child<QWidget>("computerBar4");
    auto *yours = built.child<QWidget>("playerBar4");
    QVERIFY(mine && yours);
    QCOMPARE(yours->height(), 120);  // the tallest: 1800 twips
    // Bars are scaled to the tallest of both halves: 4 games take 120 pixels, so 2 games take 2/4
    // of that, 60.
    QCOMPARE(mine->height(), 60);
    // A shared bottom edge means that the bars grow upwards from one base line.
    QCOMPARE(mine->geometry().bottom(), yours->geometry().bottom());
    QVERIFY(mine->x() < yours->x());
    // grab() paints the widget into a pixmap. The point at y 30 is halfway down the shorter bar,
    // so it lies inside both.
    QCOMPARE(mine->grab().toImage().pixelColor(2, 30), QColor(0xC0, 0x00, 0x00));
    QCOMPARE(yours->grab().toImage().pixelColor(2, 30), QColor(0x00, 0x00, 0x80));
    QCOMPARE(QAccessible::queryAccessibleInterface(yours)->text(QAccessible::Name),
             u"Your games that needed 4 guesses: 4"_s);

    // Close has the focus; Escape closes; Reset asks the board.
    QCOMPARE(dialog->focusWidget()->objectName(), u"close"_s);
    // Escape sends only the request to close, so the dialog is still there for the click on Reset,
    // and the two intents arrive in that order.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseClick(built.child<QPushButton>("reset"), Qt::LeftButton);
    QCOMPARE(built.sent,
             (std::vector<Intent>{{Action::CloseWindow, int(WindowId::Statistics)}, {Action::ResetStatistics, 0}}));
}

// Creates the application object before any test runs, which widgets and pixmaps need. The include
// after it brings in the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
