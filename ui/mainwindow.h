#pragma once
// The main window, drawn as the board says. It builds its controls from the
// board's layout table, redraws those the board reports changed, turns clicks and
// key events into the board's intents, and opens the windows the board asks for.
//
// One class in four files: mainwindow.cpp (building, closing, the icon),
// mainwindowlayout.cpp (controls and menu from the layout table),
// mainwindowinput.cpp (clicks and keys as intents) and mainwindowscreen.cpp (what
// the board asks the screen to show: controls, news, dialogs, message boxes).

#include "board/board.h"
#include "board/screen.h"
#include "board/spinningtop.h"
#include "gameflow/controller.h"
#include "gameflow/random.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;

namespace tarvik::ui {

class AboutBox;
class Announcer;
class HelpWindow;
class MarkableKey;
class OutcomeDialog;
class ProgressPanel;

class MainWindow final : public QMainWindow, private board::Screen {
    Q_OBJECT
public:
    // Plays with a generator reseeded from the clock at every new game.
    explicit MainWindow(QWidget *parent = nullptr);
    // Plays with `random`, which must outlive the window (tests script it).
    explicit MainWindow(gameflow::RandomSource &random, QWidget *parent = nullptr);
    ~MainWindow() override;

    const gameflow::Controller &controller() const { return board_->controller(); }
    int currentIconFrame() const { return top_.next(); }
    // Every game played in this window is reported to `observer`, which must outlive it.
    void recordGamesWith(gameflow::GameObserver &observer) { board_->setGameObserver(&observer); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void connectKeys();
    void finishBuilding();

    QWidget *widget(board::ControlId id) const { return controls_[std::size_t(id)]; }
    void act(board::Action action, int value = 0);
    void iconTick();
    // The message box with `text`, named `name`, ready to open.
    QMessageBox *messageBox(const std::string &text, const QString &name);
    void redraw(const board::Change &change, const board::ControlState &state);

    // board::Screen
    void refresh(const board::View &view, const board::Changes &changed, board::ControlId focus) override;
    board::ControlId focusedControl() const override;
    void announce(const std::string &news) override;
    void beep() override;
    void openOutcome(gameflow::Outcome outcome, const std::string &caption, const std::string &news) override;
    void closeOutcome() override;
    void openMessage(board::Message message, const std::string &text, const std::string &news) override;
    void openHelp() override;
    void openAbout() override;
    void runWhenShown(std::function<void()> step) override;
    void later(std::function<void()> task) override;
    void quit() override;

    std::unique_ptr<board::Board> board_;
    board::SpinningTop top_;

    // Every control of the layout table, by its id; each carries its object name.
    std::array<QWidget *, board::kControlCount> controls_{};
    int statusWidth_ = 0;             // the status line's width from the layout
    QTimer *iconTimer_ = nullptr;     // Timer1
    Announcer *announcer_ = nullptr;  // news for a screen reader

    QPointer<HelpWindow> help_;
    QPointer<AboutBox> about_;
    QPointer<OutcomeDialog> outcome_;
    QPointer<QMessageBox> message_;  // made at the first message, then shown again
    bool ending_ = false;
};

}  // namespace tarvik::ui
