// Form1's layout table and the builders that turn it into controls and the menu.

#include "ui/mainwindow.h"

#include "ui/accessibility.h"
#include "ui/looks.h"
#include "ui/mainwindowparts.h"
#include "ui/progresspanel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace tarvik::ui {

using namespace form1;

namespace {

constexpr int kClientWidth = 3255;   // twips: 217 px
constexpr int kClientHeight = 6015;  // twips: 401 px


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

// What a screen reader says of a highlighted key.
const QString kUsed = QStringLiteral("used");
const QString kSelected = QStringLiteral("selected");

QString signsName(int count, bool plus)
{
    if (plus)
        return count == 1 ? QStringLiteral("1 plus sign") : QStringLiteral("%1 plus signs").arg(count);
    return count == 1 ? QStringLiteral("1 minus sign") : QStringLiteral("%1 minus signs").arg(count);
}

}  // namespace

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

        auto styleKey = [&](QPushButton *key, const QColor &colour, int fontSize, bool bold,
                            const QString &accessible) {
            key->setFont(sansFont(fontSize, bold));
            key->setAutoDefault(true);
            key->setAccessibleName(accessible);
            setFlatColour(key, colour);
        };
        auto makeKey = [&](const QColor &colour, int fontSize, bool bold, const QString &accessible) {
            auto *key = new QPushButton(row.caption.toString(), parent);
            styleKey(key, colour, fontSize, bold, accessible);
            return key;
        };
        // A digit or sign key, whose highlight a screen reader hears as `markedWord`.
        auto makeMarkableKey = [&](const QColor &colour, const QString &accessible, const QString &markedWord) {
            auto *key = new MarkableKey(row.caption.toString(), markedWord, parent);
            styleKey(key, colour, kKeyFont, true, accessible);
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
            widget = plusKeys_[row.index] = makeMarkableKey(kSignNormal, signsName(row.index, true), kSelected);
            break;
        case Kind::MinusKey:
            widget = minusKeys_[row.index] = makeMarkableKey(kSignNormal, signsName(row.index, false), kSelected);
            break;
        case Kind::ConfirmSigns:
            widget = confirmSigns_ = makeKey(kSignNormal, kNormalFont, false, QStringLiteral("Confirm Signs"));
            break;
        case Kind::DigitKey:
            widget = digitKeys_[row.index] = makeMarkableKey(kDigitNormal, row.caption.toString(), kUsed);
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

}  // namespace tarvik::ui
