// Form1's life: building it, showing and closing it, and the spinning icon.

#include "ui/mainwindow.h"

#include "ui/accessibility.h"
#include "ui/looks.h"
#include "ui/mainwindowparts.h"
#include "ui/progresspanel.h"
#include "ui/spinningtop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QTimer>

namespace tarvik::ui {

using namespace form1;

MainWindow::MainWindow(QWidget *parent) : MainWindow(std::make_unique<engine::ClockRandom>(), parent) {}

MainWindow::MainWindow(std::unique_ptr<engine::RandomSource> random, QWidget *parent) : MainWindow(*random, parent)
{
    ownRandom_ = std::move(random);
}

MainWindow::MainWindow(engine::RandomSource &random, QWidget *parent) : QMainWindow(parent)
{
    installAccessibility();  // before any control exists
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setPalette(fixedPalette());
    setFont(sansFont(kNormalFont));

    buildControls();
    buildMenu();
    connectKeys();
    // The computer's thinking ends in the next news; what comes before waits for it.
    announcer_ = new Announcer(this, [this] { return stepPending_; });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);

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

void MainWindow::form_load()
{
    setAnnouncedText(computerDisplay_, {});
    setAnnouncedText(entryDisplay_, {});
    computerPanel_->clear();
    playerPanel_->clear();
    initiatebuttons();
    setKeypads(gameflow::Keypads::Off);
}

// ---- Window life -------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}

void MainWindow::iconTick()
{
    setSpinningTopFrame(this, iconFrame);
    iconFrame = (iconFrame + 1) % kIconFrameCount;
}

}  // namespace tarvik::ui
