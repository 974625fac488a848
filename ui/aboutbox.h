#pragma once
// The "About the game..." box.

#include <QDialog>

namespace tarvik::ui {

// Non-modal; OK, Enter and Escape close it; deletes itself when closed.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
};

}  // namespace tarvik::ui
