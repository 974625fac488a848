#pragma once
// The page's screen: the board's view drawn as DOM elements by the page's script
// (web/page.js), which sends the player's clicks and keys back as intents. It
// decides nothing of the game or of the window.

#include "board/board.h"
#include "board/screen.h"
#include "board/spinningtop.h"

#include <deque>
#include <functional>
#include <string>

namespace tarvik::web {

class WebScreen final : public board::Screen {
public:
    // Builds the page's window and draws it as it is before the first game.
    WebScreen();

    board::Board &board() { return board_; }
    // Runs the oldest step the board asked for; the page calls it from its event loop.
    void runStep();
    // The spinning top's frame to show now.
    int iconFrame() { return top_.tick(); }
    bool ended() const { return ended_; }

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

private:
    std::deque<std::function<void()>> steps_;
    board::SpinningTop top_;
    bool ended_ = false;
    board::Board board_;  // last: it draws on the screen as it is built
};

// The main window and its menu as the page's script builds them.
std::string mainWindowJson();
// A small window's model as the page's script builds it.
std::string windowJson(const board::WindowModel &window);

}  // namespace tarvik::web
