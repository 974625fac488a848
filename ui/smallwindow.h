#pragma once
// Every small window (outcome dialogs, message boxes, Help, About) built from the
// board's model of it, by one builder: the window draws what the model says and
// sends each key's intent back; what a key, Escape or closing means is the board's.

#include "board/window.h"

#include <QWidget>

#include <functional>

class QMessageBox;

namespace tarvik::ui {

// A page of text (Help): a window of its own class, so that the accessibility
// bridge can tell it from a bare window.
class PageWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

using SendIntent = std::function<void(board::Intent)>;

// A new window of `owner` built from `model`, hidden; it deletes itself when
// closed. Keys, Escape and a close from the title bar send their intents through
// `send`.
QWidget *buildWindow(const board::WindowModel &model, QWidget *owner, SendIntent send);

// The message form into `box` (made by buildWindow for a message model), so that
// one box serves every message: a box made anew for each would get palettes with
// new cache keys, and what the style caches while painting its key would pile up.
void refillMessage(QMessageBox *box, const board::WindowModel &model, SendIntent send);

// Closes a window built here without sending anything.
void closeQuietly(QWidget *window);

}  // namespace tarvik::ui
