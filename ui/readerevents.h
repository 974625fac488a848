#pragma once
// What reaches a screen reader of the toolkit's own accessibility events.

namespace tarvik::ui {

// Passes every accessibility event on to the desktop's screen readers but those
// that would tell them something false. Qt tells of a key losing the focus as of a
// key taking it (QWidget::clearFocus, which disabling the focused key calls when no
// key may take the focus, as when a game ends), and the desktop's bridge passes that
// on as "focused"; that event is kept back, as are the names and descriptions given
// to the controls of a window before it shows. Later calls do nothing.
void installReaderEventFilter();

}  // namespace tarvik::ui
