// The desktop sees each frame of the spinning top as soon as it is set, not only when
// the event loop next reads X events. Runs on an X server (CTest starts a private Xvfb);
// another X connection reads the main window's _NET_WM_ICON as a desktop would.
#include "ui/looks.h"
#include "ui/mainwindow.h"
#include "ui/spinningtop.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace tarvik::ui;

namespace {

struct Free {
    void operator()(void *p) const { std::free(p); }
};

class Desktop {
public:
    Desktop() : connection_(xcb_connect(nullptr, nullptr))
    {
        const char name[] = "_NET_WM_ICON";
        std::unique_ptr<xcb_intern_atom_reply_t, Free> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr));
        if (reply)
            icon_ = reply->atom;
    }
    ~Desktop() { xcb_disconnect(connection_); }

    bool ok() const { return !xcb_connection_has_error(connection_) && icon_ != XCB_ATOM_NONE; }

    // The window's icon as the X server holds it now (a round trip on this connection).
    QByteArray icon(xcb_window_t window) const
    {
        std::unique_ptr<xcb_get_property_reply_t, Free> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, icon_, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr));
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

private:
    xcb_connection_t *connection_;
    xcb_atom_t icon_ = XCB_ATOM_NONE;
};

}  // namespace

class IconX11Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyFrameReachesTheServerWithoutTheEventLoop();
};

void IconX11Test::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X server (the xcb platform)");
    setUpApplicationLooks();
}

void IconX11Test::everyFrameReachesTheServerWithoutTheEventLoop()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto id = static_cast<xcb_window_t>(window.winId());
    Desktop desktop;
    QVERIFY(desktop.ok());
    QTRY_VERIFY(!desktop.icon(id).isEmpty());

    // Fewer frames than would fill the toolkit's output buffer on their own; nothing
    // here lets the event loop run, so only an explicit flush can send them.
    // Frames the window is not showing: it shows one of those it ticks through.
    int shown = 0;
    for (int i = 0; i < kIconFrameCount; ++i)
        if (spinningTopFrames().at(i).cacheKey() == window.windowIcon().cacheKey())
            shown = i;
    for (int frame = 1; frame <= 3; ++frame) {
        const QByteArray before = desktop.icon(id);
        setSpinningTopFrame(&window, shown + 5 + frame);
        QDeadlineTimer deadline(2000);
        QByteArray now = desktop.icon(id);
        while (now == before && !deadline.hasExpired()) {
            QThread::msleep(5);
            now = desktop.icon(id);
        }
        QVERIFY2(now != before, qPrintable(QStringLiteral("frame %1 did not reach the X server").arg(frame)));
    }
}

QTEST_MAIN(IconX11Test)
#include "iconx11_test.moc"
