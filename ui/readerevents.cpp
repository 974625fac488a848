#include "ui/readerevents.h"

#include <QAccessible>
#include <QWidget>

namespace tarvik::ui {

namespace {

void passOn(QAccessibleEvent *event)
{
    // The focus event of a widget itself (not of an item inside it, as menus send)
    // while the widget does not have the focus.
    if (event->type() == QAccessible::Focus && event->child() < 0) {
        auto *widget = qobject_cast<QWidget *>(event->object());
        if (widget && !widget->hasFocus())
            return;
    }
    // A name or description given to a control of a window that is not on the screen
    // (a dialog being built, a message box given its text before it opens): nothing
    // a reader can see changes, and it reads the window whole as it opens.
    if (event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged) {
        auto *widget = qobject_cast<QWidget *>(event->object());
        if (widget && !widget->window()->isVisible())
            return;
    }
    // The toolkit hands an event to the platform's bridge only when no handler is
    // installed: step aside for this one.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOn);
}

}  // namespace

void installReaderEventFilter()
{
    static const bool installed = [] {
        QAccessible::installUpdateHandler(passOn);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tarvik::ui
