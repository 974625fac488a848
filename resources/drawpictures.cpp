// Draws the pictures of the outcome dialogs and the About box into pictures/.
// Not part of the normal build; the PNGs it writes are kept in the repository. Draw them
// again (the output is the same on every run) with:
//   cmake --build --preset default --target redraw_pictures
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <cstdio>

namespace {

// Icons are drawn on a 100-unit grid at 8x and scaled down, for clean edges at 32 px.
QImage drawIcon(void (*draw)(QPainter &))
{
    QImage big(256, 256, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2.56, 2.56);
        draw(p);
    }
    return big.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void wheelchair(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0B, 0x5C, 0xC8));
    p.drawRoundedRect(QRectF(3, 3, 94, 94), 12, 12);
    const QColor white(Qt::white);
    p.setBrush(white);
    p.drawEllipse(QPointF(43, 19), 8.5, 8.5);
    QPen limb(white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(limb);
    p.setBrush(Qt::NoBrush);
    // Back and seat, then the leg down to the foot rest.
    p.drawPolyline(QPolygonF({{41, 33}, {40, 58}, {64, 58}, {73, 80}, {81, 77}}));
    limb.setWidth(8);
    p.setPen(limb);
    p.drawLine(QPointF(41, 43), QPointF(59, 43));
    // The wheel, open where the body meets it.
    QPen wheel(white, 8, Qt::SolidLine, Qt::FlatCap);
    p.setPen(wheel);
    p.drawArc(QRectF(17, 47, 44, 44), 100 * 16, 230 * 16);
}

void cartoonFace(QPainter &p)
{
    QRadialGradient skin(QPointF(40, 35), 60);
    skin.setColorAt(0, QColor(0xFF, 0xF2, 0x70));
    skin.setColorAt(0.7, QColor(0xFF, 0xCC, 0x10));
    skin.setColorAt(1, QColor(0xE8, 0x90, 0x00));
    p.setPen(QPen(QColor(0x60, 0x30, 0x00), 4));
    p.setBrush(skin);
    p.drawEllipse(QPointF(50, 50), 45, 45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x80, 0x60, 150));
    p.drawEllipse(QPointF(24, 60), 9, 6);
    p.drawEllipse(QPointF(76, 60), 9, 6);
    // Eyes with pupils looking up a little.
    p.setPen(QPen(QColor(0x40, 0x20, 0x00), 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(35, 38), 10, 13);
    p.drawEllipse(QPointF(65, 38), 10, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x10, 0x00));
    p.drawEllipse(QPointF(37, 35), 5.5, 6.5);
    p.drawEllipse(QPointF(63, 35), 5.5, 6.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(38.5, 33), 2, 2);
    p.drawEllipse(QPointF(64.5, 33), 2, 2);
    // A wide open grin.
    QPainterPath mouth;
    mouth.moveTo(22, 60);
    mouth.cubicTo(30, 92, 70, 92, 78, 60);
    mouth.cubicTo(60, 68, 40, 68, 22, 60);
    p.setPen(QPen(QColor(0x40, 0x10, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x90, 0x10, 0x10));
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x70, 0x80));
    p.drawEllipse(QPointF(50, 78), 12, 5);
}

void handshake(QPainter &p)
{
    const QPen outline(QColor(0x4A, 0x22, 0x08), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    // Forearms rising from the two lower corners, with white cuffs.
    p.setBrush(QColor(0x24, 0x58, 0xD0));
    p.drawPolygon(QPolygonF({{-4, 70}, {16, 50}, {34, 70}, {14, 96}, {-4, 100}}));
    p.setBrush(QColor(0xD0, 0x34, 0x20));
    p.drawPolygon(QPolygonF({{104, 70}, {84, 50}, {66, 70}, {86, 96}, {104, 100}}));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{16, 50}, {22, 44}, {40, 64}, {34, 70}}));
    p.drawPolygon(QPolygonF({{84, 50}, {78, 44}, {60, 64}, {66, 70}}));
    const QColor light(0xF6, 0xC4, 0x96), dark(0xDC, 0x98, 0x64);
    // The right person's hand, reaching under from the right.
    p.setBrush(dark);
    QPainterPath lower;
    lower.moveTo(80, 46);
    lower.cubicTo(70, 34, 46, 34, 28, 42);
    lower.cubicTo(22, 46, 24, 54, 32, 54);
    lower.lineTo(44, 54);
    lower.lineTo(62, 66);
    lower.closeSubpath();
    p.drawPath(lower);
    // The left person's hand on top: its back, then four fingers wrapped round the
    // other hand, then the thumb along the top.
    p.setBrush(light);
    QPainterPath back;
    back.moveTo(22, 44);
    back.cubicTo(30, 36, 40, 36, 46, 40);
    back.lineTo(46, 68);
    back.cubicTo(40, 70, 34, 68, 36, 64);
    back.closeSubpath();
    p.drawPath(back);
    for (int i = 0; i < 4; ++i) {
        const qreal x = 41 + i * 9.5;
        p.drawRoundedRect(QRectF(x, 40 + i * 1.5, 10, 30 - i * 3.5), 5, 5);
    }
    QPainterPath thumb;
    thumb.moveTo(30, 42);
    thumb.cubicTo(42, 30, 58, 28, 66, 34);
    thumb.cubicTo(62, 40, 50, 40, 40, 46);
    thumb.closeSubpath();
    p.drawPath(thumb);
}

// A photograph: a sailing boat on a lake at the end of the day, with hills, haze,
// reflections and film grain.
QImage photograph()
{
    const int w = 195, h = 84, s = 4;
    QImage big(w * s, h * s, QImage::Format_RGB32);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    const qreal horizon = 49;

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(0x3A, 0x5C, 0x92));
    sky.setColorAt(0.55, QColor(0x9A, 0xA8, 0xC0));
    sky.setColorAt(0.85, QColor(0xF0, 0xC8, 0x98));
    sky.setColorAt(1, QColor(0xFA, 0xD8, 0xA8));
    p.fillRect(QRectF(0, 0, w, horizon), sky);
    QRadialGradient sun(QPointF(138, 38), 40);
    sun.setColorAt(0, QColor(255, 250, 225, 240));
    sun.setColorAt(0.12, QColor(255, 235, 190, 200));
    sun.setColorAt(1, QColor(255, 200, 150, 0));
    p.fillRect(QRectF(0, 0, w, horizon), sun);

    QRandomGenerator rng(1234);
    // Soft clouds: many faint ellipses.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const qreal x = rng.bounded(200.0) - 5, y = 6 + rng.bounded(22.0);
        p.setBrush(QColor(255, 245, 240, 10 + rng.bounded(18)));
        p.drawEllipse(QPointF(x, y), 10 + rng.bounded(18.0), 1.5 + rng.bounded(3.0));
    }

    // Hills, farther ones paler, with jagged ridges.
    auto hills = [&](qreal base, qreal height, qreal roughness, QColor top, QColor bottom) {
        QPainterPath ridge;
        ridge.moveTo(0, horizon + 1);
        qreal y = base;
        for (qreal x = 0; x <= w + 2; x += 1.5) {
            y += (rng.bounded(2.0) - 1.0) * roughness + (base - y) * 0.04 - height * 0.02 * qSin(x / 23.0 + base);
            ridge.lineTo(x, qMin(y, horizon + 1.0));
        }
        ridge.lineTo(w + 2, horizon + 1);
        ridge.closeSubpath();
        QLinearGradient fill(0, base - height, 0, horizon);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setBrush(fill);
        p.drawPath(ridge);
    };
    hills(36, 10, 0.9, QColor(0x8A, 0x90, 0xA8), QColor(0xB8, 0xB0, 0xB0));
    hills(41, 8, 1.0, QColor(0x5A, 0x68, 0x78), QColor(0x80, 0x88, 0x88));
    hills(46, 5, 0.8, QColor(0x2A, 0x3A, 0x30), QColor(0x38, 0x48, 0x38));

    // The lake, darker towards the viewer, with the sun's glitter on it.
    QLinearGradient water(0, horizon, 0, h);
    water.setColorAt(0, QColor(0xC8, 0xB8, 0xA8));
    water.setColorAt(0.25, QColor(0x70, 0x80, 0x98));
    water.setColorAt(1, QColor(0x20, 0x30, 0x48));
    p.fillRect(QRectF(0, horizon, w, h - horizon), water);
    for (int i = 0; i < 260; ++i) {
        const qreal y = horizon + 0.5 + rng.bounded(h - horizon);
        const qreal spread = 6 + (y - horizon) * 1.1;
        const qreal x = 138 + (rng.bounded(2.0) - 1.0) * spread;
        const int alpha = int(150 * (1.0 - (y - horizon) / (h - horizon)) + 20);
        p.setBrush(QColor(255, 236, 200, alpha));
        p.drawEllipse(QPointF(x, y), 0.6 + rng.bounded(2.2), 0.25);
    }
    for (int i = 0; i < 200; ++i) {
        const qreal y = horizon + 1 + rng.bounded(h - horizon);
        p.setBrush(QColor(0, 10, 30, 25));
        p.drawEllipse(QPointF(rng.bounded(200.0), y), 2 + rng.bounded(8.0), 0.3);
    }

    // The boat: hull, mast and two sails lit from behind, and its reflection.
    const QPointF boat(72, 62);
    auto drawBoat = [&](qreal dir, int alpha) {
        p.save();
        p.translate(boat);
        p.scale(1, dir);
        p.setBrush(QColor(0x30, 0x20, 0x18, alpha));
        p.drawPolygon(QPolygonF({{-11, 0}, {12, 0}, {9, 3}, {-8, 3}}));
        p.setBrush(QColor(0x40, 0x30, 0x28, alpha));
        p.drawRect(QRectF(-0.4, -26, 0.8, 26));
        QLinearGradient sail(-10, 0, 2, 0);
        sail.setColorAt(0, QColor(0xE8, 0xE4, 0xDC, alpha));
        sail.setColorAt(1, QColor(0xFF, 0xF6, 0xE8, alpha));
        p.setBrush(sail);
        p.drawPolygon(QPolygonF({{-0.8, -25}, {-0.8, -1.2}, {-11, -1.2}}));
        p.setBrush(QColor(0xF4, 0xEC, 0xE0, alpha));
        p.drawPolygon(QPolygonF({{0.8, -22}, {0.8, -1.2}, {8.5, -1.2}}));
        p.restore();
    };
    drawBoat(-0.7, 55);
    drawBoat(1, 255);

    // Reeds in the front left corner.
    for (int i = 0; i < 40; ++i) {
        const qreal x = rng.bounded(34.0);
        p.setPen(QPen(QColor(0x18, 0x20, 0x10, 200), 0.5 + rng.bounded(0.6)));
        p.drawLine(QPointF(x, h), QPointF(x + rng.bounded(4.0) - 1, h - 6 - rng.bounded(18.0)));
    }
    p.end();

    QImage photo = big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Film grain and a soft vignette.
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const qreal dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            const qreal shade = 1.0 - 0.22 * (dx * dx + dy * dy) / 2.0;
            const int grain = int(rng.bounded(11)) - 5;
            auto channel = [&](int c) { return qBound(0, int(c * shade) + grain, 255); };
            line[x] = qRgb(channel(qRed(line[x])), channel(qGreen(line[x])), channel(qBlue(line[x])));
        }
    }
    return photo;
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool ok = drawIcon(wheelchair).save(dir + QStringLiteral("wheelchair.png"));
    ok = drawIcon(cartoonFace).save(dir + QStringLiteral("cartoonface.png")) && ok;
    ok = drawIcon(handshake).save(dir + QStringLiteral("handshake.png")) && ok;
    ok = photograph().save(dir + QStringLiteral("photograph.png")) && ok;
    return ok ? 0 : 1;
}
