#pragma once
// The main window, drawn as the board says. It builds its controls from the
// board's layout table, redraws those the board reports changed, turns clicks and
// key events into the board's intents, and opens the windows the board asks for.
//
// One class in four files: mainwindow.cpp (building, closing, the icon),
// mainwindowlayout.cpp (controls and menu from the layout table),
// mainwindowinput.cpp (clicks and keys as intents) and mainwindowscreen.cpp (what
// the board asks the screen to show: controls, news, dialogs, message boxes).

#include "board/screen.h"
#include "board/spinningtop.h"
#include "board/window.h"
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

namespace tarvik::stats {
class Recorder;
}  // namespace tarvik::stats

namespace tarvik::board {
class Board;
}

namespace tarvik::ui {

class Announcer;
class MarkableKey;
class ProgressPanel;

class MainWindow final : public QMainWindow, private board::Screen {
    Q_OBJECT
public:
    // Plays with a generator reseeded from the clock at every new game.
    explicit MainWindow(QWidget *parent = nullptr);
    // Plays with `random`, which must outlive the window (tests script it).
    explicit MainWindow(gameflow::RandomSource &random, QWidget *parent = nullptr);
    // Plays on the board `make` makes for the window's screen.
    using BoardMaker = std::function<std::unique_ptr<board::Board>(board::Screen &)>;
    explicit MainWindow(const BoardMaker &make, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Every game played in this window is recorded by `recorder`, which also gives the
    // Statistics window its figures; it must outlive the window.
    void recordGamesWith(stats::Recorder &recorder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void connectKeys();
    void finishBuilding();

    QWidget *widget(board::ControlId id) const { return controls_[std::size_t(id)]; }
    void act(board::Intent intent);
    void iconTick();
    void redraw(const board::Change &change, const board::ControlState &state);

    // board::Screen
    void refresh(const board::View &view, const board::Changes &changed, board::ControlId focus) override;
    board::ControlId focusedControl() const override;
    void announce(const std::string &news) override;
    void beep() override;
    void openWindow(const board::WindowModel &window) override;
    void closeWindow(board::WindowId id) override;
    void runWhenShown(std::function<void()> step) override;
    void later(std::function<void()> task) override;
    void quit() override;

    std::unique_ptr<board::Board> board_;
    board::SpinningTop top_;

    // Every control of the layout table, by its id; each carries its object name.
    std::array<QWidget *, board::kControlCount> controls_{};
    int statusWidth_ = 0;             // the status line's width from the layout
    QTimer *iconTimer_ = nullptr;     // turns the spinning top in the window's icon
    Announcer *announcer_ = nullptr;  // news for a screen reader

    // The small windows that are open, by WindowId.
    std::array<QPointer<QWidget>, board::kWindowCount> windows_;
    QPointer<QMessageBox> message_;  // made at the first message, then filled anew
    bool ending_ = false;
};

}  // namespace tarvik::ui
