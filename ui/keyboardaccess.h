#pragma once
// The keyboard as a screen reader is shown it.

#include <QApplication>

#include <functional>
#include <memory>

class QKeyEvent;

namespace tarvik::ui {

class InputQueue;

// Who hears each key before the game does, and may keep it as a command of its own:
// by default the screen reader on the desktop's accessibility bus.
class KeyListener {
public:
    virtual ~KeyListener() = default;
    // Whether it is asked about keys now.
    virtual bool listening() const = 0;
    // Asks about `key`; `answer` is called once, later, with whether the listener kept it.
    virtual void ask(const QKeyEvent &key, std::function<void(bool kept)> answer) = 0;
};

// The game's application object. While a screen reader listens on the desktop's
// accessibility bus, a program hands each key to it first, and the reader may keep
// the key as a command of its own. Readers leave the numeric keypad to the program
// only while Num Lock is on, and they learn that from the key's modifier state; the
// toolkit's own hand-over sends no lock state but Caps Lock, so the keypad never
// reaches the game. On X this hands the keys over itself, ahead of the toolkit, with
// the window system's whole modifier state, as GTK programs do. Clicks given while a
// key waits for the reader's word wait behind it, so that input goes on in the order
// the player gave it, however long the reader takes.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Replaces the screen reader on the bus (tests use a reader of their own).
    void setKeyListener(std::unique_ptr<KeyListener> listener);

private:
    bool handOver(QObject *receiver, const QKeyEvent &key);

    std::unique_ptr<InputQueue> queue_;
    std::unique_ptr<KeyListener> listener_;
};

}  // namespace tarvik::ui
