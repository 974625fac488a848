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
