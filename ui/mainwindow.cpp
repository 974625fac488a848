#include "ui/mainwindow.h"

#include "ui/aboutbox.h"
#include "ui/helpwindow.h"
#include "ui/looks.h"
#include "ui/outcomedialogs.h"
#include "ui/progresspanel.h"
#include "ui/spinningtop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <algorithm>

namespace tarvik::ui {

namespace {

// Colours of the two halves and their keys.
const QColor kDigitNormal{0xC0, 0xC0, 0xFF};
const QColor kDigitUsed{0x80, 0x80, 0xFF};
const QColor kSignNormal{0xFF, 0xC0, 0xC0};
const QColor kSignSelected{0xFF, 0x80, 0x80};
const QColor kDisplayActive{0xE0, 0xE0, 0xE0};
const QColor kDisplayInactive{0xC0, 0xC0, 0xC0};
const QColor kComputerText{0x80, 0x00, 0x00};
const QColor kComputerCaption{0xC0, 0x00, 0x00};
const QColor kPlayerText{0x00, 0x00, 0x80};

constexpr int kClientWidth = 3255;   // twips: 217 px
constexpr int kClientHeight = 6015;  // twips: 401 px

constexpr int kNormalFont = 11;  // 8.25 pt
constexpr int kKeyFont = 13;     // 9.75 pt bold
constexpr int kDisplayFont = 24; // 18 pt bold

// The X keycode (evdev) of the numeric keypad's decimal key, which comma layouts
// report as a plain comma without the keypad modifier.
constexpr quint32 kKeypadDecimalScanCode = 91;

enum class Kind {
    Shape,          // index: side
    RowNumbers,     // index: side
    Panel,          // index: side
    PanelTitle,     // index: side
    Frame,          // index: side
    Display,        // index: side
    PlusKey,        // index: count of plus signs
    MinusKey,       // index: count of minus signs
    ConfirmSigns,
    DigitKey,       // index: digit
    DeleteKey,
    ClearKey,
    ConfirmNumber,
    Status,
};

constexpr int kComputer = 0;
constexpr int kPlayer = 1;

struct ControlRow {
    QStringView name;     // object name
    Kind kind;
    int index;
    QStringView caption;
    int x, y, width, height;  // twips, within the client area
};

constexpr QStringView kRowNumbers = u"   1   2   3   4   5   6   7   8   9 10";

// The whole layout of Form1; the keys and displays sit inside the frame of their
// half, so their places are converted there from client coordinates.
constexpr ControlRow kLayout[] = {
    {u"Shape3", Kind::Shape, kComputer, {}, 0, 0, 1575, 2415},
    {u"Label4", Kind::RowNumbers, kComputer, kRowNumbers, 120, 120, 285, 1995},
    {u"Picture2", Kind::Panel, kComputer, {}, 480, 120, 975, 1995},
    {u"Label2", Kind::PanelTitle, kComputer, u"My progress", 120, 2160, 1335, 255},
    {u"Shape5", Kind::Shape, kPlayer, {}, 1680, 0, 1575, 2415},
    {u"Label5", Kind::RowNumbers, kPlayer, kRowNumbers, 1800, 120, 285, 1995},
    {u"Picture1", Kind::Panel, kPlayer, {}, 2160, 120, 975, 1995},
    {u"Label1", Kind::PanelTitle, kPlayer, u"Your progress", 1800, 2160, 1335, 255},
    {u"Frame1", Kind::Frame, kComputer, u"My guess is", 0, 2520, 1575, 3255},
    {u"Label8", Kind::Display, kComputer, {}, 120, 2760, 1335, 495},
    {u"Frame2", Kind::Frame, kPlayer, u"Your guess is", 1680, 2520, 1575, 3255},
    {u"Label10", Kind::Display, kPlayer, {}, 1800, 2760, 1335, 495},
    {u"Command20", Kind::PlusKey, 4, u"4 +", 120, 3360, 615, 300},
    {u"Command19", Kind::MinusKey, 4, u"4 -", 840, 3360, 615, 300},
    {u"Command18", Kind::PlusKey, 3, u"3 +", 120, 3738, 615, 300},
    {u"Command17", Kind::MinusKey, 3, u"3 -", 840, 3738, 615, 300},
    {u"Command16", Kind::PlusKey, 2, u"2 +", 120, 4116, 615, 300},
    {u"Command15", Kind::MinusKey, 2, u"2 -", 840, 4116, 615, 300},
    {u"Command13", Kind::PlusKey, 1, u"1 +", 120, 4494, 615, 300},
    {u"Command14", Kind::MinusKey, 1, u"1 -", 840, 4494, 615, 300},
    {u"Command22", Kind::PlusKey, 0, u"0 +", 120, 4875, 615, 300},
    {u"Command21", Kind::MinusKey, 0, u"0 -", 840, 4875, 615, 300},
    {u"Command23", Kind::ConfirmSigns, 0, u"Confirm Signs", 120, 5280, 1335, 375},
    {u"Command7", Kind::DigitKey, 7, u"7", 1800, 3360, 375, 375},
    {u"Command8", Kind::DigitKey, 8, u"8", 2280, 3360, 375, 375},
    {u"Command9", Kind::DigitKey, 9, u"9", 2760, 3360, 375, 375},
    {u"Command4", Kind::DigitKey, 4, u"4", 1800, 3840, 375, 375},
    {u"Command5", Kind::DigitKey, 5, u"5", 2280, 3840, 375, 375},
    {u"Command6", Kind::DigitKey, 6, u"6", 2760, 3840, 375, 375},
    {u"Command1", Kind::DigitKey, 1, u"1", 1800, 4320, 375, 375},
    {u"Command2", Kind::DigitKey, 2, u"2", 2280, 4320, 375, 375},
    {u"Command3", Kind::DigitKey, 3, u"3", 2760, 4320, 375, 375},
    {u"Command10", Kind::DigitKey, 0, u"0", 1800, 4800, 375, 375},
    {u"Command11", Kind::DeleteKey, 0, u"C", 2280, 4800, 375, 375},
    {u"Command24", Kind::ClearKey, 0, u"CA", 2760, 4800, 375, 375},
    {u"Command12", Kind::ConfirmNumber, 0, u"Confirm Number", 1800, 5280, 1335, 375},
    {u"Label6", Kind::Status, kComputer, {}, 0, 5805, 750, 195},
};

// Outline of a progress panel, two pixels wide, inside its rectangle.
class Shape final : public QWidget {
public:
    Shape(const QColor &colour, QWidget *parent) : QWidget(parent), colour_(colour)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(colour_, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor colour_;
};

// The standard Fusion palette, whatever the desktop's theme says.
QPalette fixedPalette()
{
    static const QPalette palette = [] {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion ? fusion->standardPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF));
    }();
    return palette;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QString signsName(int count, bool plus)
{
    if (plus)
        return count == 1 ? QStringLiteral("1 plus sign") : QStringLiteral("%1 plus signs").arg(count);
    return count == 1 ? QStringLiteral("1 minus sign") : QStringLiteral("%1 minus signs").arg(count);
}

}  // namespace

MainWindow::MainWindow(QWidget *parent) : MainWindow(std::make_unique<engine::ClockRandom>(), parent) {}

MainWindow::MainWindow(std::unique_ptr<engine::RandomSource> random, QWidget *parent) : MainWindow(*random, parent)
{
    ownRandom_ = std::move(random);
}

MainWindow::MainWindow(engine::RandomSource &random, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setPalette(fixedPalette());
    setFont(sansFont(kNormalFont));

    buildControls();
    buildMenu();
    connectKeys();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    gameflow::FrontEnd &frontEnd = *this;
    controller_ = std::make_unique<gameflow::Controller>(frontEnd, random);

    iconTimer_ = new QTimer(this);
    iconTimer_->setObjectName(QStringLiteral("Timer1"));
    iconTimer_->setInterval(50);
    connect(iconTimer_, &QTimer::timeout, this, &MainWindow::iconTick);

    form_load();
    iconTick();
    iconTimer_->start();

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    const QColor sideText[] = {kComputerText, kPlayerText};
    QGroupBox *frames[2] = {nullptr, nullptr};

    for (const ControlRow &row : kLayout) {
        const QRect place = twipsRect(row.x, row.y, row.width, row.height);
        const int side = row.index;
        QWidget *widget = nullptr;

        // Keys and displays belong to the frame of their half.
        QWidget *parent = client;
        switch (row.kind) {
        case Kind::Display:
            parent = frames[side];
            break;
        case Kind::PlusKey:
        case Kind::MinusKey:
        case Kind::ConfirmSigns:
            parent = frames[kComputer];
            break;
        case Kind::DigitKey:
        case Kind::DeleteKey:
        case Kind::ClearKey:
        case Kind::ConfirmNumber:
            parent = frames[kPlayer];
            break;
        default:
            break;
        }

        auto makeKey = [&](const QColor &colour, int fontSize, bool bold, const QString &accessible) {
            auto *key = new QPushButton(row.caption.toString(), parent);
            key->setFont(sansFont(fontSize, bold));
            key->setAutoDefault(true);
            key->setAccessibleName(accessible);
            setFlatColour(key, colour);
            return key;
        };

        switch (row.kind) {
        case Kind::Shape:
            widget = new Shape(sideText[side], parent);
            widget->setAccessibleName(side == kComputer ? QStringLiteral("My progress border")
                                                        : QStringLiteral("Your progress border"));
            break;
        case Kind::RowNumbers: {
            auto *label = new RowNumbers(parent);
            label->setText(row.caption.toString());
            setTextColour(label, sideText[side]);
            label->setAccessibleName(side == kComputer ? QStringLiteral("My progress row numbers")
                                                       : QStringLiteral("Your progress row numbers"));
            widget = label;
            break;
        }
        case Kind::Panel: {
            auto *panel = new ProgressPanel(parent);
            panel->setTextColour(sideText[side]);
            panel->setAccessibleName(side == kComputer ? QStringLiteral("My progress")
                                                       : QStringLiteral("Your progress"));
            (side == kComputer ? computerPanel_ : playerPanel_) = panel;
            widget = panel;
            break;
        }
        case Kind::PanelTitle: {
            auto *label = new QLabel(row.caption.toString(), parent);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            setTextColour(label, sideText[side]);
            label->setAccessibleName(row.caption.toString());
            widget = label;
            break;
        }
        case Kind::Frame: {
            auto *frame = new QGroupBox(row.caption.toString(), parent);
            const QColor caption = side == kComputer ? kComputerCaption : kPlayerText;
            setTextColour(frame, caption);
            // The caption sits on the frame's top line, as a frame around a
            // keypad usually looks, instead of above it as the style puts it.
            frame->setStyleSheet(
                QStringLiteral("QGroupBox { color: %1; border: 1px solid #A0A0A0; margin-top: 6px; }"
                               "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                               " left: 6px; top: 0px; padding: 0px 1px; }")
                    .arg(caption.name()));
            frame->setAccessibleName(side == kComputer ? QStringLiteral("Answer keypad")
                                                       : QStringLiteral("Number keypad"));
            frames[side] = frame;
            (side == kComputer ? computerFrame_ : playerFrame_) = frame;
            widget = frame;
            break;
        }
        case Kind::Display: {
            auto *label = new QLabel(parent);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            label->setAlignment(Qt::AlignCenter);
            label->setFont(sansFont(kDisplayFont, true));
            label->setAutoFillBackground(true);
            setTextColour(label, sideText[side]);
            label->setAccessibleName(side == kComputer ? QStringLiteral("My guess is")
                                                       : QStringLiteral("Your guess is"));
            (side == kComputer ? computerDisplay_ : entryDisplay_) = label;
            widget = label;
            break;
        }
        case Kind::PlusKey:
            widget = plusKeys_[row.index] = makeKey(kSignNormal, kKeyFont, true, signsName(row.index, true));
            break;
        case Kind::MinusKey:
            widget = minusKeys_[row.index] = makeKey(kSignNormal, kKeyFont, true, signsName(row.index, false));
            break;
        case Kind::ConfirmSigns:
            widget = confirmSigns_ = makeKey(kSignNormal, kNormalFont, false, QStringLiteral("Confirm Signs"));
            break;
        case Kind::DigitKey:
            widget = digitKeys_[row.index] = makeKey(kDigitNormal, kKeyFont, true, row.caption.toString());
            break;
        case Kind::DeleteKey:
            widget = deleteKey_ = makeKey(kDigitNormal, kNormalFont, false, QStringLiteral("Delete last digit"));
            break;
        case Kind::ClearKey:
            widget = clearKey_ = makeKey(kDigitNormal, kNormalFont, false, QStringLiteral("Clear entry"));
            break;
        case Kind::ConfirmNumber:
            widget = confirmNumber_ = makeKey(kDigitNormal, kNormalFont, false, QStringLiteral("Confirm Number"));
            confirmNumber_->setDefault(true);
            break;
        case Kind::Status:
            status_ = new QLabel(parent);
            setTextColour(status_, kComputerText);
            status_->setAccessibleName(QStringLiteral("Status"));
            statusWidth_ = place.width();
            widget = status_;
            break;
        }

        widget->setObjectName(row.name.toString());
        widget->setGeometry(place.translated(-parent->mapTo(client, QPoint(0, 0))));
    }
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setFont(font());

    QMenu *game = bar->addMenu(QStringLiteral("&Game"));
    game->setObjectName(QStringLiteral("game"));
    // A popup is a window of its own: it inherits neither font nor palette.
    game->setFont(font());
    game->setPalette(fixedPalette());

    QAction *newGame = game->addAction(QStringLiteral("&New"));
    newGame->setObjectName(QStringLiteral("newgame"));
    connect(newGame, &QAction::triggered, this, [this] { controller_->startgame(); });

    QAction *exitGame = game->addAction(QStringLiteral("E&xit"));
    exitGame->setObjectName(QStringLiteral("exitgame"));
    connect(exitGame, &QAction::triggered, this, &MainWindow::endProgram);

    QAction *help = bar->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("help"));
    connect(help, &QAction::triggered, this, &MainWindow::showHelp);

    QAction *about = bar->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("about"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::connectKeys()
{
    for (int digit = 0; digit < 10; ++digit)
        connect(digitKeys_[digit], &QPushButton::clicked, this, [this, digit] { digitClicked(digit); });
    for (int count = 0; count < 5; ++count) {
        connect(plusKeys_[count], &QPushButton::clicked, this, [this, count] { plusClicked(count); });
        connect(minusKeys_[count], &QPushButton::clicked, this, [this, count] { minusClicked(count); });
    }
    connect(deleteKey_, &QPushButton::clicked, this, &MainWindow::deleteClicked);
    connect(clearKey_, &QPushButton::clicked, this, &MainWindow::clearAllClicked);
    connect(confirmNumber_, &QPushButton::clicked, this, &MainWindow::confirmNumberClicked);
    connect(confirmSigns_, &QPushButton::clicked, this, &MainWindow::confirmSignsClicked);
}

// ---- Window procedures -------------------------------------------------------

void MainWindow::form_load()
{
    computerDisplay_->clear();
    entryDisplay_->clear();
    computerPanel_->clear();
    playerPanel_->clear();
    digitKeypadOn = false;
    signKeypadOn = false;
    keylock();
}

void MainWindow::keylock()
{
    QWidget *focused = QApplication::focusWidget();
    const bool focusOnSignSide = focused && computerFrame_->isAncestorOf(focused);

    for (QPushButton *key : digitKeys_)
        key->setEnabled(digitKeypadOn);
    deleteKey_->setEnabled(digitKeypadOn);
    clearKey_->setEnabled(digitKeypadOn);
    confirmNumber_->setEnabled(digitKeypadOn);

    for (QPushButton *key : plusKeys_)
        key->setEnabled(signKeypadOn);
    for (QPushButton *key : minusKeys_)
        key->setEnabled(signKeypadOn);
    confirmSigns_->setEnabled(signKeypadOn);

    setDisplayColour(computerDisplay_, signKeypadOn);
    setDisplayColour(entryDisplay_, digitKeypadOn);

    // Disabling the focused Confirm Signs would hand the focus to the "7" key,
    // and the next Enter would type a 7: Confirm Number takes it instead.
    if (focusOnSignSide && !signKeypadOn && digitKeypadOn)
        confirmNumber_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setDisplayColour(QLabel *display, bool active)
{
    QPalette palette = display->palette();
    palette.setColor(QPalette::Window, active ? kDisplayActive : kDisplayInactive);
    display->setPalette(palette);
}

bool MainWindow::displaybutton(QChar pressedDigit)
{
    QString entryText = entryDisplay_->text();
    if (entryText.size() > 3)
        return false;
    if (entryText.contains(pressedDigit))
        return false;
    if (entryText.isEmpty() && pressedDigit == u'0')
        return false;  // a number never starts with 0
    entryText.append(pressedDigit);
    entryDisplay_->setText(entryText);
    confirmNumber_->setFocus(Qt::OtherFocusReason);
    return true;
}

void MainWindow::recolorbutton(int digit)
{
    setFlatColour(digitKeys_[digit], kDigitNormal);
}

void MainWindow::initiatebuttons()
{
    for (int digit = 0; digit < 10; ++digit)
        recolorbutton(digit);
}

void MainWindow::paintmeonly()
{
    for (int count = 0; count < 5; ++count)
        setFlatColour(plusKeys_[count], count == plusSelected ? kSignSelected : kSignNormal);
}

void MainWindow::paintmeonly2()
{
    for (int count = 0; count < 5; ++count)
        setFlatColour(minusKeys_[count], count == minusSelected ? kSignSelected : kSignNormal);
}

// ---- Click handlers ----------------------------------------------------------

void MainWindow::digitClicked(int digit)
{
    if (stepPending_)
        return;
    if (displaybutton(QChar(u'0' + digit)))
        setFlatColour(digitKeys_[digit], kDigitUsed);
}

void MainWindow::deleteClicked()
{
    if (stepPending_)
        return;
    QString entryText = entryDisplay_->text();
    if (entryText.isEmpty())
        return;
    const QChar last = entryText.back();
    entryText.remove(last);  // the digits differ, so only the last one goes
    recolorbutton(last.digitValue());
    entryDisplay_->setText(entryText);
}

void MainWindow::clearAllClicked()
{
    if (stepPending_)
        return;
    entryDisplay_->clear();
    initiatebuttons();
}

void MainWindow::plusClicked(int count)
{
    if (stepPending_)
        return;
    plusSelected = count;
    paintmeonly();
}

void MainWindow::minusClicked(int count)
{
    if (stepPending_)
        return;
    minusSelected = count;
    paintmeonly2();
}

void MainWindow::confirmNumberClicked()
{
    if (stepPending_)
        return;
    controller_->confirmNumber(entryDisplay_->text().toStdString());
}

void MainWindow::confirmSignsClicked()
{
    if (stepPending_)
        return;
    controller_->confirmSigns(plusSelected, minusSelected);
}

// ---- Keys --------------------------------------------------------------------

namespace {

enum class PadKey { None, Digit, Decimal, Plus, Minus };

PadKey padKey(const QKeyEvent &event, int &digit)
{
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    const int key = event.key();
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        digit = key - Qt::Key_0;
        return PadKey::Digit;
    }
    if (keypad && (key == Qt::Key_Period || key == Qt::Key_Comma))
        return PadKey::Decimal;
    if (key == Qt::Key_Comma && event.nativeScanCode() == kKeypadDecimalScanCode)
        return PadKey::Decimal;
    if (keypad && key == Qt::Key_Plus)
        return PadKey::Plus;
    if (keypad && key == Qt::Key_Minus)
        return PadKey::Minus;
    return PadKey::None;
}

}  // namespace

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key event visits every widget from the focused one up to the window; only
    // its first visit is spontaneous. Keys of other windows are not ours.
    if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        keyHandler(*static_cast<QKeyEvent *>(event));
    return false;  // the toolkit's own handling follows
}

void MainWindow::keyHandler(const QKeyEvent &event)
{
    if (!digitKeypadOn && !signKeypadOn)
        return;
    if (stepPending_)
        return;

    int digit = 0;
    const PadKey key = padKey(event, digit);

    if (numberEntryMode) {
        if (!digitKeypadOn)
            return;
        if (key == PadKey::Digit)
            digitClicked(digit);
        else if (key == PadKey::Decimal)
            deleteClicked();
        return;
    }

    if (!signKeypadOn)
        return;
    switch (key) {
    case PadKey::Decimal:
        minusClicked(0);
        plusClicked(0);
        plusKeyCount = 0;
        minusKeyCount = 0;
        break;
    case PadKey::Plus:
        plusKeyCount = std::min(plusKeyCount + 1, 5);
        break;
    case PadKey::Minus:
        minusKeyCount = std::min(minusKeyCount + 1, 5);
        break;
    default:
        break;
    }
    // Every key of this phase re-applies the counted selections.
    if (plusKeyCount >= 1 && plusKeyCount <= 4)
        plusClicked(plusKeyCount);
    if (minusKeyCount >= 1 && minusKeyCount <= 4)
        minusClicked(minusKeyCount);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter that no key took (nothing focused, or a control that ignores it)
    // confirms what the keyboard is driving.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QPushButton *confirm = numberEntryMode ? confirmNumber_ : confirmSigns_;
        if (!stepPending_ && confirm->isEnabled()) {
            confirm->click();
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

// ---- Window life -------------------------------------------------------------

void MainWindow::showEvent(QShowEvent *event)
{
    if (!centred_) {
        centred_ = true;
        if (QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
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
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::showAbout()
{
    if (!about_)
        about_ = new AboutBox(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::iconTick()
{
    setWindowIcon(spinningTopFrames().at(iconFrame));
    iconFrame = (iconFrame + 1) % kIconFrameCount;
}

// ---- gameflow::FrontEnd ------------------------------------------------------

void MainWindow::resetWindow()
{
    // The finished game's dialog has nothing left to ask.
    if (outcome_)
        outcome_->close();
    form_load();
}

void MainWindow::printHistoryLine(gameflow::Panel panel, const std::string &line)
{
    ProgressPanel *target = panel == gameflow::Panel::Computer ? computerPanel_ : playerPanel_;
    target->addLine(QString::fromStdString(line));
}

void MainWindow::showComputerGuess(const std::string &text)
{
    computerDisplay_->setText(QString::fromStdString(text));
}

void MainWindow::clearEntry()
{
    entryDisplay_->clear();
}

void MainWindow::setStatus(const std::string &text)
{
    const QString status = QString::fromStdString(text);
    status_->setText(status);
    // "Thinking..." is a pixel wider than the status box; let the box grow along
    // the free bottom edge rather than clip the last dot.
    const int needed = QFontMetrics(status_->font()).horizontalAdvance(status) + 1;
    status_->resize(std::max(statusWidth_, needed), status_->height());
}

void MainWindow::setKeypads(bool digitOn, bool signOn)
{
    digitKeypadOn = digitOn;
    signKeypadOn = signOn;
    keylock();
}

void MainWindow::setNumberEntryMode(bool on)
{
    numberEntryMode = on;
}

void MainWindow::resetDigitKeys()
{
    initiatebuttons();
}

void MainWindow::resetSignKeys()
{
    for (int count = 0; count < 5; ++count) {
        setFlatColour(plusKeys_[count], kSignNormal);
        setFlatColour(minusKeys_[count], kSignNormal);
    }
}

void MainWindow::resetSignSelection()
{
    plusSelected = 0;
    minusSelected = 0;
}

void MainWindow::highlightZeroSigns()
{
    plusSelected = 0;
    minusSelected = 0;
    paintmeonly();
    paintmeonly2();
}

void MainWindow::resetKeyCounters()
{
    plusKeyCount = 0;
    minusKeyCount = 0;
}

void MainWindow::focusConfirmSigns()
{
    // The game switches the sign keypad on first; a disabled key cannot take the focus.
    confirmSigns_->setFocus(Qt::OtherFocusReason);
}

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
    outcome_->show();
    outcome_->raise();
    outcome_->activateWindow();
}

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

void MainWindow::beep()
{
    QApplication::beep();
}

void MainWindow::runWhenShown(std::function<void()> step)
{
    // Paint the status now: a queued repaint would lose the race with the timer.
    status_->repaint();
    stepPending_ = true;
    QTimer::singleShot(0, this, [this, step = std::move(step)] {
        stepPending_ = false;
        step();
    });
}

}  // namespace tarvik::ui
