#include "ui/x11keyrepeat.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace tarvik::ui {

namespace {

struct XKey {
    std::uint32_t keycode = 0;
    std::uint32_t time = 0;
    bool operator==(const XKey &) const = default;
};

class KeyRepeatWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeyRepeatWatch(QObject *parent) : QObject(parent)
    {
        current = this;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeyRepeatWatch() override
    {
        // Parented to the application, the watch may outlive its instance pointer.
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
        current = nullptr;
    }

    // Called for every X event before the toolkit turns it into its own, in the
    // order the server sent them.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_RELEASE) {
            const auto *key = reinterpret_cast<const xcb_key_release_event_t *>(event);
            lastRelease_ = {key->detail, key->time};
            haveRelease_ = true;
        } else if (type == XCB_KEY_PRESS) {
            const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
            const XKey press{key->detail, key->time};
            if (haveRelease_ && press == lastRelease_) {
                repeats_[next_] = press;
                next_ = (next_ + 1) % repeats_.size();
            }
            haveRelease_ = false;
        }
        return false;  // the toolkit handles every event as usual
    }

    bool isRepeat(const XKey &press) const
    {
        for (const XKey &repeat : repeats_)
            if (repeat == press)
                return true;
        return false;
    }

    static KeyRepeatWatch *current;

private:
    XKey lastRelease_;
    bool haveRelease_ = false;
    // The last repeats seen; a key event is looked up at each widget it visits, and
    // the toolkit delivers it a little after the filter saw it, never 32 presses later.
    // Empty slots hold keycode 0, which no key has.
    std::array<XKey, 32> repeats_{};
    std::size_t next_ = 0;
};

KeyRepeatWatch *KeyRepeatWatch::current = nullptr;

}  // namespace

void watchKeyRepeats()
{
    if (KeyRepeatWatch::current || !QCoreApplication::instance() || QGuiApplication::platformName() != u"xcb")
        return;
    new KeyRepeatWatch(QCoreApplication::instance());
}

bool isHeldKeyRepeat(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return true;
    if (event.type() != QEvent::KeyPress || !KeyRepeatWatch::current)
        return false;
    return KeyRepeatWatch::current->isRepeat({event.nativeScanCode(), std::uint32_t(event.timestamp())});
}

}  // namespace tarvik::ui
