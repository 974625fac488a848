// The page's program: one game window, driven by the page's script through the
// functions below, which are its only way in.

#include "board/language.h"
#include "board/statistics.h"
#include "engine/kernelchoice.h"
#include "stats/recorder.h"
#include "web/webscreen.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The languages the browser asks for, best first, one a line ("de-AT").
// clang-format off
EM_JS(char *, browserLanguages, (), {
    const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return allocateUTF8(languages.join("\n"));
});
// clang-format on

namespace {

// In the player's language: the browser's preferences matched against the compiled-in
// translations, as the desktop programs match the desktop's.
void useBrowserLanguage()
{
    char *list = browserLanguages();
    std::vector<std::string> preferred;
    std::string tag;
    for (const char *c = list; c && *c; ++c) {
        if (*c == '\n') {
            preferred.push_back(tag);
            tag.clear();
        } else {
            tag += *c;
        }
    }
    if (!tag.empty())
        preferred.push_back(tag);
    std::free(list);
    tarvik::board::useLanguage(tarvik::board::chooseLanguage(preferred));
}

// Every game is recorded in the page's local storage, as the desktop programs record
// theirs in a file; it outlives every window of the page.
tarvik::stats::Recorder &recorder()
{
    static tarvik::stats::Recorder keeper = [] {
        tarvik::stats::Recorder made(tarvik::stats::Store::atDefaultPlace(), TARVIK_VERSION);
        made.setProblemListener([](const tarvik::stats::Problem &problem) {
            std::fprintf(stderr, "%s\n", tarvik::board::problemText(problem).c_str());
        });
        return made;
    }();
    return keeper;
}

std::unique_ptr<tarvik::web::WebScreen> screen;

}  // namespace

extern "C" {

// A click, a menu command or a small window's key: action and value of a board::Intent.
EMSCRIPTEN_KEEPALIVE void tarvik_act(int action, int value)
{
    if (screen && !screen->ended())
        screen->board().act({tarvik::board::Action(action), value});
}

// A key pressed in the main window, read as the board's key; 1: the page must let
// nothing more happen with it.
EMSCRIPTEN_KEEPALIVE int tarvik_key(int kind, int digit, int autoRepeat)
{
    const tarvik::board::Key key{tarvik::board::KeyKind(kind), digit, autoRepeat != 0};
    if (!screen || screen->ended())
        return tarvik::board::isRepeatThatActs(key) ? 1 : 0;
    return screen->board().key(key) == tarvik::board::KeyResult::Swallow ? 1 : 0;
}

// 1 when a key held down repeats one that presses, types or counts: no input at all.
EMSCRIPTEN_KEEPALIVE int tarvik_repeat_acts(int kind, int autoRepeat)
{
    return tarvik::board::isRepeatThatActs({tarvik::board::KeyKind(kind), -1, autoRepeat != 0}) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tarvik_run_step()
{
    if (screen)
        screen->runStep();
}

EMSCRIPTEN_KEEPALIVE int tarvik_icon_frame()
{
    return screen ? screen->iconFrame() : 0;
}

// The program's end: after Exit, or as the page goes away. The game under way, if
// any, ends with the board.
EMSCRIPTEN_KEEPALIVE void tarvik_end()
{
    screen.reset();
}

// A fresh window after Exit, as if the program were started again.
EMSCRIPTEN_KEEPALIVE void tarvik_start()
{
    screen.reset();
    screen = std::make_unique<tarvik::web::WebScreen>();
    screen->board().setRecorder(&recorder());
}

}  // extern "C"

int main()
{
    // The browser has no environment to name another kernel: this picks the plain one.
    if (const std::optional<std::string> refusal = tarvik::engine::chooseKernel()) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 2;
    }
    useBrowserLanguage();
    tarvik_start();
    return 0;
}
