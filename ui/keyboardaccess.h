#pragma once
// The keyboard as a screen reader is shown it.

#include <QApplication>

#include <memory>

namespace tarvik::ui {

class ReaderKeys;

// The game's application object. While a screen reader listens on the desktop's
// accessibility bus, a program hands each key to it first, and the reader may keep
// the key as a command of its own. Readers leave the numeric keypad to the program
// only while Num Lock is on, and they learn that from the key's modifier state; the
// toolkit's own hand-over sends no lock state but Caps Lock, so the keypad never
// reaches the game. On X this hands the keys over itself, ahead of the toolkit, with
// the window system's whole modifier state, as GTK programs do.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::unique_ptr<ReaderKeys> readerKeys_;
};

}  // namespace tarvik::ui
