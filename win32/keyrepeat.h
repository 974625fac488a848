#pragma once
// A held key is one press, in the main window and in every modal loop.

#include <windows.h>

namespace tarvik::win32 {

// Tells the rule a key message the program takes from its queue (each message once,
// in order), and answers whether a key-down repeats a key held down.
bool isHeldKeyRepeat(const MSG &message);

// While it lives, the modal loops of the thread (message boxes, dialog boxes, menus)
// tell the rule their key messages too and drop the repeats of a held key that acts:
// MessageBoxW's loop would otherwise press OK on a repeated Enter.
class ModalKeyRepeatFilter {
public:
    ModalKeyRepeatFilter();
    ~ModalKeyRepeatFilter();
    ModalKeyRepeatFilter(const ModalKeyRepeatFilter &) = delete;
    ModalKeyRepeatFilter &operator=(const ModalKeyRepeatFilter &) = delete;

private:
    HHOOK hook_ = nullptr;
};

}  // namespace tarvik::win32
