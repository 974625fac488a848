#pragma once
// A screen that draws nothing: it keeps what a window would show, applying only
// the changes the board lists (so a change the board forgets shows as a stale
// control), and writes down what a reader would hear and what windows would open.

#include "board/board.h"
#include "board/screen.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tarvik::testing {

class RecordingScreen final : public board::Screen {
public:
    board::View drawn;  // the controls as the screen shows them
    std::vector<board::ControlId> focusMoves;
    board::ControlId focus = board::ControlId::None;
    std::vector<std::string> spoken;  // every notification, in order
    std::vector<std::string> opened;  // "outcome:CAPTION", "message:TEXT", "help", "about"
    std::string openedWith;           // the news the last dialog or box opened with
    bool outcomeOpen = false;
    bool messageOpen = false;
    bool ended = false;
    int beeps = 0;
    int refreshes = 0;
    std::size_t lastChanges = 0;  // how many changes the last refresh listed

    void refresh(const board::View &view, const board::Changes &changed, board::ControlId to) override
    {
        ++refreshes;
        lastChanges = changed.size();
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
        if (to != board::ControlId::None) {
            focus = to;
            focusMoves.push_back(to);
        }
        // A focused key that goes off loses the focus, as it does in a window.
        if (focus != board::ControlId::None && !drawn[focus].enabled)
            focus = board::ControlId::None;
    }
    board::ControlId focusedControl() const override { return focus; }
    void announce(const std::string &news) override { spoken.push_back(news); }
    void beep() override { ++beeps; }
    void openOutcome(gameflow::Outcome, const std::string &caption, const std::string &news) override
    {
        outcomeOpen = true;
        opened.push_back("outcome:" + caption);
        withWindow(news);
    }
    void closeOutcome() override { outcomeOpen = false; }
    void openMessage(board::Message, const std::string &text, const std::string &news) override
    {
        messageOpen = true;
        opened.push_back("message:" + text);
        withWindow(news);
    }
    void openHelp() override { opened.push_back("help"); }
    void openAbout() override { opened.push_back("about"); }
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
