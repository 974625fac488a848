// The main window's controls and menu, built from the board's layout table.

#include "ui/mainwindow.h"

#include "board/board.h"

#include "ui/accessibility.h"
#include "ui/looks.h"
#include "ui/progresspanel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace tarvik::ui {

using board::Control;
using board::ControlId;
using board::Kind;

namespace {

// Outline of a progress panel, two pixels wide, inside its rectangle.
class Shape final : public QWidget {
public:
    Shape(const QColor &colour, QWidget *parent) : QWidget(parent), colour_(colour)
    {
        // The outline is decoration only: mouse events pass through it to whatever lies behind.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(colour_, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // A pen two pixels wide is centred on its path, so the path runs one pixel inside the
        // edge. In a widget 100 wide it goes from 1 to 99 and the stroke covers 0 to 100, with
        // nothing clipped.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor colour_;
};

}  // namespace

// Makes one widget for each row of the table, in table order. A row's parent is looked up in
// controls_, so a frame has to come before the keys and displays that name it as their parent. The
// switch makes and styles the widget by its kind; the lines after it name, place and store it the
// same way for every kind.
void MainWindow::buildControls()
{
    const board::MainWindowLayout &layout = board::mainWindow();
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The fixed client size is what the window's SetFixedSize constraint, set later in
    // finishBuilding(), holds the whole window to.
    client->setFixedSize(twips(layout.clientWidth), twips(layout.clientHeight));
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    for (const Control &row : layout.controls) {
        const QRect place = twipsRect(row.place);
        const QString caption = qString(board::caption(row));
        const QString name = qString(board::accessibleName(row));
        // Keys and displays belong to the frame of their half.
        QWidget *parent = row.parent == ControlId::None ? client : widget(row.parent);
        QWidget *made = nullptr;

        auto styleKey = [&](QPushButton *key) {
            key->setFont(qFont(row.font));
            // Outside a dialog a push button is not auto-default unless told so. With this on,
            // Enter clicks the focused key as Space does, provided eventFilter() lets the press
            // through.
            key->setAutoDefault(true);
            key->setAccessibleName(name);
            setFlatColour(key, qColour(row.background));
        };

        switch (row.kind) {
        case Kind::Outline:
            made = new Shape(qColour(row.text), parent);
            made->setAccessibleName(name);
            break;
        case Kind::RowNumbers: {
            auto *label = new RowNumbers(parent);
            label->setText(caption);
            setTextColour(label, qColour(row.text));
            label->setAccessibleName(name);
            made = label;
            break;
        }
        case Kind::Panel: {
            // The panel starts without lines; redraw() adds them as the board reports them,
            // comparing them with what the panel already shows.
            auto *panel = new ProgressPanel(parent);
            panel->setTextColour(qColour(row.text));
            panel->setAccessibleName(name);
            made = panel;
            break;
        }
        case Kind::Title: {
            auto *label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            setTextColour(label, qColour(row.text));
            label->setAccessibleName(name);
            made = label;
            break;
        }
        case Kind::Frame: {
            auto *frame = new QGroupBox(caption, parent);
            const QColor colour = qColour(row.text);
            setTextColour(frame, colour);
            // The caption sits on the frame's top line, as a frame around a
            // keypad usually looks, instead of above it as the style puts it.
            frame->setStyleSheet(
                QStringLiteral("QGroupBox { color: %1; border: 1px solid %2; margin-top: 6px; }"
                               "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                               " left: 6px; top: 0px; padding: 0px 1px; }")
                    .arg(colour.name(), qColour(board::colours::kFrameLine).name()));
            frame->setAccessibleName(name);
            made = frame;
            break;
        }
        case Kind::Display: {
            // Made without text: redraw() puts in the text, and the background for the active or
            // inactive state, when the board reports a change.
            auto *label = new QLabel(parent);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            label->setAlignment(Qt::AlignCenter);
            label->setFont(qFont(row.font));
            label->setAutoFillBackground(true);
            setTextColour(label, qColour(row.text));
            label->setAccessibleName(name);
            made = label;
            break;
        }
        case Kind::DigitKey:
        case Kind::PlusKey:
        case Kind::MinusKey: {
            // A key whose highlight a screen reader hears as its marked word.
            auto *key = new MarkableKey(caption, qString(board::markedWord(row)), parent);
            styleKey(key);
            made = key;
            break;
        }
        case Kind::Key: {
            auto *key = new QPushButton(caption, parent);
            styleKey(key);
            if (row.id == ControlId::ConfirmNumber)
                key->setDefault(true);
            made = key;
            break;
        }
        case Kind::Status: {
            auto *label = new QLabel(parent);
            setTextColour(label, qColour(row.text));
            label->setAccessibleName(name);
            // Kept as the least width of the status line. With a layout width of 200, a text
            // needing 201 makes redraw() widen the label to 201, and a shorter one brings it back
            // to 200.
            statusWidth_ = place.width();
            made = label;
            break;
        }
        }

        // Each kind must have set made by now, since it is used from here on without a check.
        made->setObjectName(qString(row.name));
        // The table gives places relative to the client area, while setGeometry() wants them
        // relative to the parent. With a frame at (20, 100), a key at (30, 120) in the table lands
        // at (10, 20) inside it. The frame already has its geometry from its own turn in the loop;
        // for a row directly on the client the offset is zero.
        made->setGeometry(place.translated(-parent->mapTo(client, QPoint(0, 0))));
        // connectKeys() casts the widget of any row with a click action to QPushButton unchecked,
        // so such a row must be of one of the key kinds.
        controls_[std::size_t(row.id)] = made;
    }
}

// Reads the flat item list in order: an item without an action opens a new menu on the bar, and
// level 1 items after it go into that menu. An item of another level, or one that comes before any
// menu, goes straight onto the bar.
void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    // Takes the window's own font, which finishBuilding() has to set before it calls this method.
    bar->setFont(font());
    QMenu *menu = nullptr;
    for (const board::MenuItem &item : board::menu()) {
        const QString caption = qText(item.caption);
        if (item.action == board::Action::None) {
            menu = bar->addMenu(caption);
            menu->setObjectName(qString(item.name));
            // A popup is a window of its own: it inherits neither font nor palette.
            menu->setFont(font());
            menu->setPalette(fixedPalette());
            continue;
        }
        QAction *action = item.level == 1 && menu ? menu->addAction(caption) : bar->addAction(caption);
        action->setObjectName(qString(item.name));
        // The intent is captured by value, so the handler does not depend on the loop's item.
        // Going through act() means a menu choice is ignored once the window is ending.
        connect(action, &QAction::triggered, this, [this, intent = board::Intent{item.action}] { act(intent); });
    }
}

}  // namespace tarvik::ui
