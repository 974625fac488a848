#include "ui/keyboardaccess.h"

#include "ui/inputqueue.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QPointer>

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {

// A key event as the accessibility registry takes it, in the types the toolkit's own
// bridge sends, which the registry accepts.
struct DeviceEvent {
    uint type = 0;  // 0 pressed, 1 released
    int keysym = 0;
    int keycode = 0;
    int modifiers = 0;
    int timestamp = 0;
    QString text;
    bool isText = false;
};

QDBusArgument &operator<<(QDBusArgument &argument, const DeviceEvent &event)
{
    argument.beginStructure();
    argument << event.type << event.keysym << event.keycode << event.modifiers << event.timestamp << event.text
             << event.isText;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DeviceEvent &event)
{
    argument.beginStructure();
    argument >> event.type >> event.keysym >> event.keycode >> event.modifiers >> event.timestamp >> event.text
        >> event.isText;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(DeviceEvent)

namespace tarvik::ui {

namespace {

// How long a key waits for the reader's word before the game gets it anyway.
constexpr int kReaderAnswerTimeoutMs = 1000;

// The event as GTK programs describe it: the X modifier state as it stands (with Num
// Lock's modifier, from which the registry sets its Num Lock bit), the text when it
// is a visible character and otherwise the key's name ("KP_End", "Return", "space").
DeviceEvent deviceEvent(const QKeyEvent &key)
{
    DeviceEvent event;
    event.type = key.type() == QEvent::KeyPress ? 0 : 1;
    event.keysym = int(key.nativeVirtualKey());
    event.keycode = int(key.nativeScanCode());
    event.modifiers = int(key.nativeModifiers() & 0xFFFF);
    event.timestamp = int(key.timestamp());
    const QString text = key.text();
    if (!text.isEmpty() && text.front().isPrint() && !text.front().isSpace()) {
        event.text = text;
    } else {
        char name[64];
        if (xkb_keysym_get_name(key.nativeVirtualKey(), name, sizeof name) > 0)
            event.text = QString::fromLatin1(name);
    }
    event.isText = !event.text.isEmpty() && event.text.front().isPrint();
    return event;
}

}  // namespace

// The screen reader, as the accessibility registry reaches it: each key goes to it
// with NotifyListenersSync, whose answer says whether a reader kept it.
class BusKeyListener : public QObject, public KeyListener {
public:
    BusKeyListener() { qDBusRegisterMetaType<DeviceEvent>(); }

    bool listening() const override
    {
        // The native modifiers are the X state only on X. The toolkit's bridge opens
        // its connection to the accessibility bus under this name, and only while
        // accessibility is on.
        if (QGuiApplication::platformName() != u"xcb" || !QAccessible::isActive())
            return false;
        return QDBusConnection(QStringLiteral("a11y")).isConnected();
    }

    void ask(const QKeyEvent &key, std::function<void(bool kept)> answer) override
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("NotifyListenersSync"));
        call << QVariant::fromValue(deviceEvent(key));
        QDBusConnection bus(QStringLiteral("a11y"));
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReaderAnswerTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [answer = std::move(answer)](QDBusPendingCallWatcher *reply) {
                    const QDBusPendingReply<bool> kept = *reply;
                    reply->deleteLater();
                    answer(kept.isValid() && kept.value());
                });
    }
};

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), queue_(std::make_unique<InputQueue>()), listener_(std::make_unique<BusKeyListener>())
{
}

Application::~Application() = default;

void Application::setKeyListener(std::unique_ptr<KeyListener> listener)
{
    listener_ = std::move(listener);
}

// The key waits in the queue for the reader's answer, and then goes to the program
// unless the reader kept it, again but no longer spontaneous, as from the toolkit's
// own hand-over.
bool Application::handOver(QObject *receiver, const QKeyEvent &key)
{
    if (!listener_->listening())
        return false;
    auto copy = std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                            key.isAutoRepeat(), key.count());
    copy->setTimestamp(key.timestamp());
    const InputQueue::Ticket ticket = queue_->hold(receiver, std::move(copy));
    listener_->ask(key, [queue = QPointer<InputQueue>(queue_.get()), ticket](bool kept) {
        if (queue)
            queue->settle(ticket, !kept);
    });
    return true;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    queue_->arrived(event);
    // Ahead of every event filter, the toolkit's bridge among them.
    if (InputQueue::isPlayerInput(*event)) {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (isKey && handOver(receiver, *static_cast<QKeyEvent *>(event)))
            return true;
        if (queue_->queueBehind(receiver, *event))
            return true;
    }
    return QApplication::notify(receiver, event);
}

}  // namespace tarvik::ui
