// What a player who cannot tell the colours apart, or cannot see the screen, is
// given: a focus that can be seen on every key colour, and the accessible texts,
// states and events a screen reader reads.

#include "ui/looks.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double relativeLuminance(QRgb rgb)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class AccessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void focusIsSeenOnEveryKeyColour_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontSize");  // pixels
        QTest::addColumn<bool>("bold");

        QTest::newRow("digit key") << QColor(0xC0, 0xC0, 0xFF) << u"7"_s << QSize(25, 25) << 13 << true;
        QTest::newRow("used digit key") << QColor(0x80, 0x80, 0xFF) << u"7"_s << QSize(25, 25) << 13 << true;
        QTest::newRow("Confirm Number") << QColor(0xC0, 0xC0, 0xFF) << u"Confirm Number"_s << QSize(89, 25) << 11
                                        << false;
        QTest::newRow("sign key") << QColor(0xFF, 0xC0, 0xC0) << u"4 +"_s << QSize(41, 20) << 13 << true;
        QTest::newRow("selected sign key") << QColor(0xFF, 0x80, 0x80) << u"0 -"_s << QSize(41, 20) << 13 << true;
        QTest::newRow("lost dialog, green") << QColor(0x00, 0xC0, 0x00) << u"YES"_s << QSize(97, 25) << 11 << true;
        QTest::newRow("won dialog, dark red") << QColor(0xC0, 0x00, 0x00) << u"NO"_s << QSize(81, 25) << 11 << true;
        QTest::newRow("draw dialog, olive") << QColor(0xC0, 0xC0, 0x00) << u"YES"_s << QSize(81, 25) << 11 << false;
        QTest::newRow("About, dark red") << QColor(0xC0, 0x00, 0x00) << u"OK"_s << QSize(195, 23) << 13 << true;
    }

    void focusIsSeenOnEveryKeyColour()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(int, fontSize);
        QFETCH(bool, bold);

        QWidget window;
        auto *other = new QPushButton(u"other"_s, &window);
        auto *key = new QPushButton(caption, &window);
        key->setFont(tarvik::ui::sansFont(fontSize, bold));
        key->setGeometry(QRect(QPoint(0, 30), size));
        tarvik::ui::setFlatColour(key, colour);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        other->setFocus(Qt::OtherFocusReason);
        const QImage plain = key->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The game moves the focus itself (to Confirm Number after a digit), not only Tab.
        key->setFocus(Qt::OtherFocusReason);
        QVERIFY(key->hasFocus());
        const QImage focused = key->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(focused.size(), plain.size());

        // Inside the border, the focused key differs in a ring of pixels that stand
        // out from the key's colour; within the ring nothing changes, so the caption
        // keeps its place and the key its colour (never the "used" or "selected" one).
        const QRgb face = colour.rgb();
        int ring = 0;
        for (int y = 1; y < plain.height() - 1; ++y) {
            for (int x = 1; x < plain.width() - 1; ++x) {
                const QRgb before = plain.pixel(x, y);
                const QRgb after = focused.pixel(x, y);
                const int inset = std::min({x, y, plain.width() - 1 - x, plain.height() - 1 - y});
                if (inset >= 4) {
                    QVERIFY2(before == after, qPrintable(u"pixel %1,%2 inside the ring changed"_s.arg(x).arg(y)));
                    continue;
                }
                if (before == after)
                    continue;
                QVERIFY2(before == face, qPrintable(u"focus drawn over a non-face pixel at %1,%2"_s.arg(x).arg(y)));
                QVERIFY2(contrastRatio(after, face) >= 3.0,
                         qPrintable(u"focus pixel %1,%2 is faint against the key"_s.arg(x).arg(y)));
                ++ring;
            }
        }
        // A dotted line: at least a quarter of the ring's perimeter is drawn.
        const int perimeter = 2 * (plain.width() + plain.height());
        QVERIFY2(ring >= perimeter / 4, qPrintable(u"only %1 focus pixels"_s.arg(ring)));
    }
};

QTEST_MAIN(AccessTest)
#include "access_test.moc"
