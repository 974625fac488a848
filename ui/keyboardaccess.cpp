#include "ui/keyboardaccess.h"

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

#include <deque>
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

// The keys handed to the reader, in order: each waits until the reader has answered
// for it and for every key before it, and then goes to the program unless the reader
// kept it. The program gets it again, no longer spontaneous, as from the toolkit's
// own hand-over.
class ReaderKeys : public QObject {
public:
    ReaderKeys() { qDBusRegisterMetaType<DeviceEvent>(); }

    // Whether the key went to the reader; the program gets it later, or not at all.
    bool handOver(QObject *receiver, QKeyEvent *key)
    {
        if (!key->spontaneous() || (key->type() != QEvent::KeyPress && key->type() != QEvent::KeyRelease))
            return false;
        // The native modifiers are the X state only on X. The toolkit's bridge opens
        // its connection to the accessibility bus under this name, and only while
        // accessibility is on.
        if (QGuiApplication::platformName() != u"xcb" || !QAccessible::isActive())
            return false;
        QDBusConnection bus(QStringLiteral("a11y"));
        if (!bus.isConnected())
            return false;

        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("NotifyListenersSync"));
        call << QVariant::fromValue(deviceEvent(*key));
        auto copy = std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                key->isAutoRepeat(), key->count());
        copy->setTimestamp(key->timestamp());
        pending_.push_back({receiver, std::move(copy), false, false});
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReaderAnswerTimeoutMs), this);
        Pending *entry = &pending_.back();
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, entry](QDBusPendingCallWatcher *answer) {
            const QDBusPendingReply<bool> kept = *answer;
            entry->answered = true;
            entry->kept = kept.isValid() && kept.value();
            answer->deleteLater();
            release();
        });
        return true;
    }

private:
    struct Pending {
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> copy;
        bool answered;
        bool kept;
    };

    void release()
    {
        while (!pending_.empty() && pending_.front().answered) {
            Pending &front = pending_.front();
            if (!front.kept && front.receiver)
                QCoreApplication::postEvent(front.receiver, front.copy.release());
            pending_.pop_front();
        }
    }

    std::deque<Pending> pending_;  // a deque keeps the entries in place as it grows
};

Application::Application(int &argc, char **argv) : QApplication(argc, argv), readerKeys_(std::make_unique<ReaderKeys>())
{
}

Application::~Application() = default;

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Ahead of every event filter, the toolkit's bridge among them.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && readerKeys_->handOver(receiver, static_cast<QKeyEvent *>(event)))
        return true;
    return QApplication::notify(receiver, event);
}

}  // namespace tarvik::ui
