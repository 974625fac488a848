#pragma once
// What a screen reader gets of the game beyond the controls' names: the numbers in
// the displays, the status text, the history lines of the progress panels, which
// digit keys are used and which sign keys selected, and word of every change.

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QLabel;
class QTimer;

namespace tarvik::ui {

// Installs the game's accessible interfaces for labels, progress panels and marked
// keys. The toolkit keeps the first interface it makes for a widget, so this must run
// before the first window is built; later calls do nothing.
void installAccessibility();

// A key whose highlight means something (a used digit, a selected sign). A screen
// reader gets the highlight as the key's checked state and `markedWord` as its
// description, so it is never told by colour alone. Clicking does not toggle it.
class MarkableKey : public QPushButton {
    Q_OBJECT
public:
    MarkableKey(const QString &caption, const QString &markedWord, QWidget *parent);

    void setMarked(bool marked);
    bool isMarked() const { return marked_; }

private:
    QString markedWord_;
    bool marked_ = false;
};

// Tells a screen reader's user what changed away from the focus. The desktop's
// readers pass over text that changes in a label that has no focus, so each message
// is shown as a notification: an empty, unpainted child of the window that a reader
// speaks as it appears.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void say(const QString &message);
    // Says `message` once `window` has become the active window and the focus has
    // moved into it, when a reader has turned to it (news shown while it turns is
    // thrown away or cut off); at the latest after a short wait, for a window that
    // never becomes active. News said meanwhile comes after it.
    void sayOnceActive(QWidget *window, const QString &message);
    // What was said last: the notification's name.
    const QString &message() const { return message_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void notify(const QString &message);
    void sayWaiting();

    QString message_;
    QString waiting_;  // to be said once `waitingFor_` is active
    QPointer<QWidget> waitingFor_;
    QTimer *fallback_ = nullptr;
};

// Sets the label's text and tells a screen reader what changed, as the text removed
// and the text inserted at the first character that differs.
void setAnnouncedText(QLabel *label, const QString &text);

// Tells a screen reader that `removed` left and `inserted` came at `position` of an
// object's text (its accessible text interface already reads the new text).
void announceTextChange(QObject *object, int position, const QString &removed, const QString &inserted);

}  // namespace tarvik::ui
