#pragma once
// The keyboard as a test plays it: keys of the numeric keypad (and Enter) pressed
// where the player's keyboard delivers them, the focused control, or the window
// when nothing has the focus.

#include <QtCore/QString>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace tarvik::testing {

class KeyScript {
public:
    explicit KeyScript(QWidget *window) : window_(window) {}

    // As the toolkit hands keys on while a screen reader listens: the reader sees
    // each key first, and the toolkit then sends it again, no longer spontaneous,
    // to the window.
    bool throughReader = false;

    void press(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::KeypadModifier) const
    {
        if (throughReader) {
            const QString text = k == Qt::Key_Enter ? QStringLiteral("\r") : QString(QChar(k));
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, k, modifiers, text);
                QCoreApplication::sendEvent(window_->windowHandle(), &event);
            }
            return;
        }
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window_, k, modifiers);
    }

    // Keypad keys by what they type: digits, "." (the decimal point), "+", "-", and
    // "E" for Enter.
    void type(const QString &keys) const
    {
        for (QChar c : keys) {
            if (c == u'.')
                press(Qt::Key_Period);
            else if (c == u'+')
                press(Qt::Key_Plus);
            else if (c == u'-')
                press(Qt::Key_Minus);
            else if (c == u'E')
                press(Qt::Key_Enter);
            else
                press(Qt::Key(Qt::Key_0 + c.digitValue()));
        }
    }

    // Starts the answer again, then counts `plus` and `minus` signs, then Enter.
    void answer(int plus, int minus) const
    {
        type(QStringLiteral(".") + QString(plus, u'+') + QString(minus, u'-') + u'E');
    }

private:
    QWidget *window_;
};

}  // namespace tarvik::testing
