#pragma once
// Windows' key messages as the board reads keys: the numeric keypad by virtual-key
// code, whatever the keyboard layout says its keys type.

#include "board/input.h"

#include <windows.h>

namespace tarvik::win32 {

// From a WM_KEYDOWN or WM_SYSKEYDOWN message's parameters.
board::Key readKey(WPARAM virtualKey, LPARAM flags);

}  // namespace tarvik::win32
