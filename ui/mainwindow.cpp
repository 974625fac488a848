// The main window's life: building it, showing and closing it, and the spinning icon.

#include "ui/mainwindow.h"

#include "board/board.h"

#include "ui/accessibility.h"
#include "ui/looks.h"
#include "ui/spinningtop.h"
#include "ui/x11keyrepeat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QTimer>

namespace tarvik::ui {

// The three constructors differ only in how they make board_; finishBuilding() does the rest and
// needs board_ set. The board gets this window as its screen while no control exists yet.
MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    // board::Screen is a private base, so the conversion is made here, inside the class;
    // std::make_unique could not make it.
    board_ = std::make_unique<board::Board>(static_cast<board::Screen &>(*this));
    finishBuilding();
}

MainWindow::MainWindow(gameflow::RandomSource &random, QWidget *parent) : QMainWindow(parent)
{
    board_ = std::make_unique<board::Board>(static_cast<board::Screen &>(*this), random);
    finishBuilding();
}

MainWindow::MainWindow(const BoardMaker &make, QWidget *parent) : QMainWindow(parent)
{
    board_ = make(static_cast<board::Screen &>(*this));
    finishBuilding();
}

void MainWindow::finishBuilding()
{
    installAccessibility();  // before any control exists
    const board::MainWindowLayout &layout = board::mainWindow();
    setObjectName(qString(layout.name));
    setWindowTitle(qText(layout.caption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setPalette(fixedPalette());
    setFont(qFont(board::fonts::kNormal));

    // The order matters: connectKeys() looks up the widgets buildControls() stored, and
    // board_->start() comes last because the board's calls on its screen use those controls and
    // announcer_.
    buildControls();
    buildMenu();
    connectKeys();
    announcer_ = new Announcer(this);
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);

    iconTimer_ = new QTimer(this);
    iconTimer_->setObjectName(QStringLiteral("iconTimer"));
    iconTimer_->setInterval(board::kSpinningTopInterval);
    connect(iconTimer_, &QTimer::timeout, this, &MainWindow::iconTick);

    board_->start();
    iconTick();
    iconTimer_->start();

    watchKeyRepeats();
    qApp->installEventFilter(this);
}

// board_ is destroyed before the base class deletes the child widgets, so act() must already be
// turning intents away by then.
MainWindow::~MainWindow()
{
    ending_ = true;  // the small windows go with it, and tell the board nothing
    qApp->removeEventFilter(this);
}

void MainWindow::recordGamesWith(stats::Recorder &recorder)
{
    board_->setRecorder(&recorder);
}

// ---- Window life -------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // When quit() calls close(), ending_ is already set and act() drops this intent, so the board
    // is not told to exit a second time.
    act({board::Action::Exit});
}

void MainWindow::iconTick()
{
    setSpinningTopFrame(this, top_.tick());
}

}  // namespace tarvik::ui
