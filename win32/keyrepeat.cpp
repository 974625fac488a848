/*
 * Tells a held key's repeats from new presses, and in modal loops drops the repeats that would
 * act. Direct callers and the message hook both go through isHeldKeyRepeat, so they share one
 * record of held keys, which stays right only if it is told releases as well as presses.
 */
#include "win32/keyrepeat.h"

#include "win32/heldkeys.h"
#include "win32/keys.h"

namespace tarvik::win32 {

namespace {

HeldKeys heldKeys;  // the interface thread's; every window runs on it

LRESULT CALLBACK modalMessage(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0) {
        const MSG &message = *reinterpret_cast<const MSG *>(lParam);
        // Asked before the key-down test, so that releases seen in a modal loop clear their keys
        // too.
        const bool repeat = isHeldKeyRepeat(message);
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
            board::Key key = readKey(message.wParam, message.lParam);
            key.autoRepeat = repeat;
            if (board::isRepeatThatActs(key))
                return TRUE;  // the loop goes on without it
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool isHeldKeyRepeat(const MSG &message)
{
    // A dialog's loop may hand one message to the filter more than once.
    static MSG last{};
    static bool lastAnswer = false;
    // A key pressed in another program can arrive with bit 30 set but not yet held: the first call
    // answers false, and without this check a second call on the same message would answer true.
    if (message.message == last.message && message.wParam == last.wParam && message.lParam == last.lParam
        && message.time == last.time && message.hwnd == last.hwnd)
        return lastAnswer;
    last = message;
    lastAnswer = false;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        lastAnswer = heldKeys.down(std::uint32_t(message.wParam), std::uint64_t(message.lParam));
        return lastAnswer;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        heldKeys.up(std::uint32_t(message.wParam), std::uint64_t(message.lParam));
        return false;
    default:
        return false;
    }
}

ModalKeyRepeatFilter::ModalKeyRepeatFilter()
    : hook_(SetWindowsHookExW(WH_MSGFILTER, modalMessage, nullptr, GetCurrentThreadId()))
{
}

ModalKeyRepeatFilter::~ModalKeyRepeatFilter()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
}

}  // namespace tarvik::win32
