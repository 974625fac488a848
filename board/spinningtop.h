#pragma once
// The main window's icon: a red spinning top in eighteen frames, one turn in
// 0.9 s. The pictures are made once, as image files every front end embeds
// (resources/icons); this is their order and timing.

namespace tarvik::board {

inline constexpr int kSpinningTopFrames = 18;
inline constexpr int kSpinningTopInterval = 50;  // milliseconds between frames

// The frame to show next, from the moment the main window is loaded.
class SpinningTop {
public:
    // The frame to show now, 0..17; the next call gives the one after it.
    int tick()
    {
        const int frame = next_;
        next_ = (next_ + 1) % kSpinningTopFrames;
        return frame;
    }
    int next() const { return next_; }

private:
    int next_ = 0;
};

}  // namespace tarvik::board
