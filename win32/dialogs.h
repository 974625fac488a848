#pragma once
// The small windows: every one built by one builder from the board's model (placed
// parts, or a page of text on a picture that scrolls when the screen is too small).
// None is modal; each is owned by the main window, so it closes with it and has no
// task-bar button of its own. A message box is the system's own (see MainWindow).

#include "board/input.h"
#include "board/window.h"

#include <windows.h>

#include <functional>

namespace tarvik::win32 {

// Opens the window `model` describes, in front and with the focus, on its owner's
// monitor; its keys, Escape and a close from the title bar send their intents to
// `send` (which may close the window). Null when Windows could not make it.
HWND openWindow(HWND owner, const board::WindowModel &model, std::function<void(board::Intent)> send);

// Tab, Enter, Escape and the scroll keys in a small window: Enter presses the focused
// key or else the default one, Escape sends what the model says. True when the key
// was taken.
bool smallWindowKey(HWND root, const MSG &message);

// How far right and down from its place's top left a page's part (its title or a
// section) reaches as the page sets it at `dpi`, in pixels.
SIZE pagePartExtent(HDC dc, const board::WindowModel &model, std::size_t part, UINT dpi);

}  // namespace tarvik::win32
