#pragma once
// A held key as the X server tells it.

class QKeyEvent;

namespace tarvik::ui {

// X sends each repeat of a held key as a release and a press carrying the same
// timestamp. The toolkit marks such a press as a repeat only when it finds it already
// queued behind the release, which on a busy machine it often is not. Watching the X
// events as they arrive decides it from what the server said: a press with the
// keycode and the timestamp of the release just before it is a repeat.
// Starts watching once per application; does nothing on other window systems.
void watchKeyRepeats();

// Whether the key event is a repeat of a held key, by the toolkit's flag or by what
// the X server sent.
bool isHeldKeyRepeat(const QKeyEvent &event);

}  // namespace tarvik::ui
