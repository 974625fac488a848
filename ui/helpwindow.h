#pragma once
// The "Game Help" window: the rules as text on a dark blue picture.

#include <QWidget>

namespace tarvik::ui {

// A top-level, non-modal window that deletes itself when closed.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
};

}  // namespace tarvik::ui
