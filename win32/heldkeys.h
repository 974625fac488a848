#pragma once
// Which keys are held down, by the physical key: the rule that tells a held key's
// repeats from new presses, in plain C++ so that it can be tested anywhere.

#include <bitset>
#include <cstdint>

namespace tarvik::win32 {

// Told every key message in the order the program takes them. A key is known by its
// scan code and extended bit, not by its virtual-key code: one physical key may go down
// as one virtual key and come up as another (the keypad's decimal point goes down as
// VK_DECIMAL and comes up as VK_DELETE when Num Lock changes in between, as some input
// tools do), and a rule keyed on virtual keys, Windows' "was down" bit among them,
// would then hold the key down for ever and take its next press for a repeat.
class HeldKeys {
public:
    // A WM_KEYDOWN or WM_SYSKEYDOWN: whether it repeats a key already held down.
    bool down(std::uint32_t virtualKey, std::uint64_t flags)
    {
        const std::size_t key = physicalKey(virtualKey, flags);
        // Windows says whether the key was down before; a key that went down while
        // another program had the keyboard counts as pressed now.
        const bool wasDown = (flags >> 30) & 1;
        const bool repeat = wasDown && held_.test(key);
        held_.set(key);
        return repeat;
    }
    // A WM_KEYUP or WM_SYSKEYUP.
    void up(std::uint32_t virtualKey, std::uint64_t flags) { held_.reset(physicalKey(virtualKey, flags)); }

private:
    // 0..511: scan code and extended bit; 512..767: keys sent without a scan code, by
    // their virtual key.
    static std::size_t physicalKey(std::uint32_t virtualKey, std::uint64_t flags)
    {
        const std::size_t scan = (flags >> 16) & 0xFF;
        const std::size_t extended = (flags >> 24) & 1;
        if (scan == 0)
            return 512 + (virtualKey & 0xFF);
        return scan | extended << 8;
    }

    std::bitset<768> held_;
};

}  // namespace tarvik::win32
