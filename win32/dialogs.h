#pragma once
// The small windows: the outcome dialogs and the About box built from their layouts,
// and the help window. None is modal; each is owned by the main window, so it closes
// with it and has no task-bar button of its own.

#include "board/input.h"
#include "board/layout.h"

#include <windows.h>

#include <functional>
#include <string>

namespace tarvik::win32 {

// Opens the window of `layout` with `caption`; its YES and NO keys call `act`, its OK
// key closes it. `centred`: in the middle of the screen, else over the middle of its owner.
HWND openLayoutWindow(HWND owner, const board::DialogLayout &layout, const std::wstring &caption, bool centred,
                      std::function<void(board::Action)> act);
HWND openHelpWindow(HWND owner);

// Tab, Enter and Escape in a small window: Enter presses the focused key or else the
// default one, Escape the cancel key where there is one (never in an outcome dialog).
// True when the key was taken.
bool smallWindowKey(HWND root, const MSG &message);

}  // namespace tarvik::win32
