/*
 * Sorts the virtual-key code of a key message into the kinds of key the board tells apart, adding
 * the value for digit keys.
 */
#include "win32/keys.h"

namespace tarvik::win32 {

board::Key readKey(WPARAM virtualKey, LPARAM flags)
{
    board::Key key;
    key.autoRepeat = (flags & (1 << 30)) != 0;  // the key was down before this message
    const auto vk = int(virtualKey);
    // The keypad codes run in order, so VK_NUMPAD7 less VK_NUMPAD0 gives 7.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        key.kind = board::KeyKind::KeypadDigit;
        key.digit = vk - VK_NUMPAD0;
    } else if (vk == VK_DECIMAL || vk == VK_SEPARATOR) {
        key.kind = board::KeyKind::KeypadDecimal;
    } else if (vk == VK_ADD) {
        key.kind = board::KeyKind::KeypadPlus;
    } else if (vk == VK_SUBTRACT) {
        key.kind = board::KeyKind::KeypadMinus;
    } else if (vk >= '0' && vk <= '9') {
        key.kind = board::KeyKind::MainRowDigit;
        key.digit = vk - '0';
    } else if (vk == VK_RETURN) {
        key.kind = board::KeyKind::Enter;
    } else if (vk == VK_SPACE) {
        key.kind = board::KeyKind::Space;
    }
    // A code that matched no branch keeps the kind Key starts with.
    return key;
}

}  // namespace tarvik::win32
