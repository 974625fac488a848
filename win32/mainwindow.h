#pragma once
// The main window on Windows: the board's controls as standard Win32 controls (owner-drawn
// buttons for the keys, owner-drawn statics for the rest), its menu, the animated icon,
// and the small windows the board asks for.

#include "board/board.h"
#include "board/spinningtop.h"

#include <windows.h>

#include <array>
#include <deque>
#include <functional>
#include <string>

namespace tarvik::win32 {

class MainWindow final : public board::Screen {
public:
    MainWindow();
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    void show(int how);
    // Null when Windows could not make the window (GetLastError says why).
    HWND handle() const { return window_; }
    // Every game played in this window is recorded by `recorder`, which also gives the
    // Statistics window its figures; it must outlive the window.
    void recordGamesWith(stats::Recorder &recorder) { board_.setRecorder(&recorder); }

    // A key pressed in any window of the program, before the window it is sent to
    // sees it; true when nothing more may happen with it.
    bool preview(const MSG &message);

    // board::Screen
    void refresh(const board::View &view, const board::Changes &changed, board::ControlId focus) override;
    board::ControlId focusedControl() const override;
    void announce(const std::string &news) override;
    void beep() override;
    void openWindow(const board::WindowModel &model) override;
    void closeWindow(board::WindowId id) override;
    void runWhenShown(std::function<void()> step) override;
    void later(std::function<void()> task) override;
    void quit() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // False when Windows would not make one of them.
    bool createControls();
    bool createMenu();
    // Places the window and every control for the window's DPI.
    void layOut(const RECT *suggested);
    void centreOnScreen();
    void draw(const DRAWITEMSTRUCT &item);
    void drawUnder(HDC dc, const board::Control &control, const board::ControlState &state) const;
    void command(int id);
    bool mainKey(const MSG &message, const board::Key &key);
    void setIcon();

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    std::array<HWND, board::kControlCount> controls_{};
    HWND news_ = nullptr;
    std::array<HWND, board::kWindowCount> windows_{};  // the small windows open, by id
    HWND savedFocus_ = nullptr;
    board::View view_;
    board::SpinningTop top_;
    std::deque<std::function<void()>> steps_;
    std::deque<board::WindowModel> messages_;  // message boxes asked for, not shown yet
    bool ended_ = false;
    board::Board board_;  // last: it draws through the window at start()
};

}  // namespace tarvik::win32
