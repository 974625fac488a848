#pragma once
// A screen that draws nothing: it keeps what a window would show, applying only
// the changes the board lists (so a change the board forgets shows as a stale
// control), and writes down what a reader would hear and what windows would open.

#include "board/board.h"
#include "board/screen.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik::testing {

class RecordingScreen final : public board::Screen {
public:
    board::View drawn;  // the controls as the screen shows them
    board::ControlId focus = board::ControlId::None;
    std::vector<std::string> spoken;               // every notification, in order
    std::vector<std::string> opened;               // "outcome:CAPTION", "message:TEXT", "help", "about"
    std::string openedWith;                        // the news the last dialog or box opened with
    std::optional<board::WindowModel> lastWindow;  // the model of the last window opened
    std::set<board::WindowId> open;                // the windows open now
    bool outcomeOpen = false;
    bool messageOpen = false;
    bool ended = false;
    int beeps = 0;
    int refreshes = 0;

    void refresh(const board::View &view, const board::Changes &changed, board::ControlId to) override
    {
        ++refreshes;
        for (const board::Change &change : changed) {
            board::ControlState &shown = drawn[change.id];
            const board::ControlState &state = view[change.id];
            switch (change.what) {
            case board::Property::Text:
                shown.text = state.text;
                break;
            case board::Property::Lines:
                shown.lines = state.lines;
                break;
            case board::Property::Marked:
                shown.marked = state.marked;
                break;
            case board::Property::Active:
                shown.active = state.active;
                break;
            case board::Property::Enabled:
                shown.enabled = state.enabled;
                break;
            }
        }
        if (to != board::ControlId::None)
            focus = to;
        // A focused key that goes off loses the focus, as it does in a window.
        if (focus != board::ControlId::None && !drawn[focus].enabled)
            focus = board::ControlId::None;
    }
    board::ControlId focusedControl() const override { return focus; }
    void announce(const std::string &news) override { spoken.push_back(news); }
    void beep() override { ++beeps; }
    void openWindow(const board::WindowModel &window) override
    {
        using board::WindowId;
        lastWindow = window;
        open.insert(window.id);
        switch (window.id) {
        case WindowId::Lost:
        case WindowId::Won:
        case WindowId::Draw:
            outcomeOpen = true;
            opened.push_back("outcome:" + window.caption);
            break;
        case WindowId::RepeatedNumber:
        case WindowId::InconsistentAnswers:
            messageOpen = true;
            opened.push_back("message:" + window.parts.front().text);
            break;
        case WindowId::Help:
            opened.push_back("help");
            return;
        case WindowId::About:
            opened.push_back("about");
            return;
        case WindowId::Statistics:
            opened.push_back("statistics");
            return;
        case WindowId::ResetStatistics:
            opened.push_back("resetStatistics");
            return;
        }
        withWindow(window.news);
    }
    void closeWindow(board::WindowId id) override
    {
        open.erase(id);
        outcomeOpen = open.contains(board::WindowId::Lost) || open.contains(board::WindowId::Won)
                      || open.contains(board::WindowId::Draw);
        messageOpen =
            open.contains(board::WindowId::RepeatedNumber) || open.contains(board::WindowId::InconsistentAnswers);
    }
    void runWhenShown(std::function<void()> step) override { tasks.push_back(std::move(step)); }
    void later(std::function<void()> task) override { tasks.push_back(std::move(task)); }
    void quit() override { ended = true; }

    // The event loop: runs what the board left for it, including what that leaves.
    void runPending()
    {
        while (!tasks.empty()) {
            auto task = std::move(tasks.front());
            tasks.pop_front();
            task();
        }
    }

    std::deque<std::function<void()>> tasks;

private:
    // Heard once the window is active, after what a reader reads of the window.
    void withWindow(const std::string &news)
    {
        openedWith = news;
        if (!news.empty())
            spoken.push_back(news);
    }
};

}  // namespace tarvik::testing
