#include "ui/spinningtop.h"

#include <QColor>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QWidget>
#include <QtMath>

#if TARVIK_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace tarvik::ui {

namespace {

// The top is a handful of filled shapes on a 32 x 32 grid. The painter and the
// SVG writer both walk the same list, so every size and format shows one drawing.
struct GradientStop {
    qreal at;
    QColor colour;
};

struct Fill {
    enum Kind { Solid, Linear, Radial };
    Kind kind = Solid;
    QColor colour;
    // Linear: end points on the 32 x 32 grid.
    QPointF from, to;
    // Radial: centre, focal point and radius as fractions of the shape's bounding
    // box, so a circle's gradient follows an ellipse's shape.
    QPointF centre, focal;
    qreal radius = 0.5;
    QList<GradientStop> stops;
};

struct Shape {
    enum Kind { Ellipse, Polygon };
    Kind kind = Ellipse;
    QPointF centre;
    qreal rx = 0, ry = 0;
    QPolygonF points;
    Fill fill;
};

Fill solid(const QColor &colour)
{
    Fill f;
    f.colour = colour;
    return f;
}

Fill linear(QPointF from, QPointF to, QList<GradientStop> stops)
{
    Fill f;
    f.kind = Fill::Linear;
    f.from = from;
    f.to = to;
    f.stops = std::move(stops);
    return f;
}

Fill radial(QPointF centre, QPointF focal, qreal radius, QList<GradientStop> stops)
{
    Fill f;
    f.kind = Fill::Radial;
    f.centre = centre;
    f.focal = focal;
    f.radius = radius;
    f.stops = std::move(stops);
    return f;
}

Shape ellipse(QPointF centre, qreal rx, qreal ry, Fill fill)
{
    Shape s;
    s.centre = centre;
    s.rx = rx;
    s.ry = ry;
    s.fill = std::move(fill);
    return s;
}

Shape polygon(QPolygonF points, Fill fill)
{
    Shape s;
    s.kind = Shape::Polygon;
    s.points = std::move(points);
    s.fill = std::move(fill);
    return s;
}

int normalisedFrame(int frame)
{
    return ((frame % kIconFrameCount) + kIconFrameCount) % kIconFrameCount;
}

// Geometry of the body: the widest ring at y = rimY, the cone narrowing to the tip.
constexpr qreal centreX = 16.0;
constexpr qreal rimY = 13.0, rimRx = 13.0, rimRy = 4.5;
constexpr qreal coneY = 23.5, coneRx = 2.2;

// A point on the body's surface at the given turn angle, `along` from the rim (0)
// to the bottom of the cone (1). Angle 0 faces the viewer.
QPointF bodyPoint(qreal angle, qreal along)
{
    const qreal rx = rimRx + (coneRx - rimRx) * along;
    const qreal ry = rimRy * (1.0 - along) + 0.8 * along;
    const qreal y = rimY + (coneY - rimY) * along;
    return {centreX + rx * qSin(angle), y + ry * qCos(angle)};
}

// A painted band running down the cone, drawn only while it faces the viewer.
void addBand(QList<Shape> &shapes, qreal angle, const QColor &colour)
{
    const qreal halfWidth = qDegreesToRadians(13.0);
    if (qCos(angle) < 0.25)
        return;
    QPolygonF band;
    for (qreal along : {0.0, 0.45, 0.9})
        band << bodyPoint(angle - halfWidth, along);
    for (qreal along : {0.9, 0.45, 0.0})
        band << bodyPoint(angle + halfWidth, along);
    shapes << polygon(band, solid(colour));
}

// One frame: the top has turned frame * 20 degrees.
QList<Shape> topShapes(int frame)
{
    const qreal turn = qDegreesToRadians(20.0 * normalisedFrame(frame));
    const QColor darkRed(0x60, 0x00, 0x00), red(0xD0, 0x00, 0x00), brightRed(0xFF, 0x3A, 0x2A);
    QList<Shape> shapes;

    // Shadow on the floor under the tip.
    shapes << ellipse({centreX + 1.0, 29.6}, 8.0, 1.9,
                      radial({0.5, 0.5}, {0.5, 0.5}, 0.5, {{0.0, QColor(0, 0, 0, 120)}, {1.0, QColor(0, 0, 0, 0)}}));
    // Steel tip.
    shapes << polygon(
        QPolygonF({{14.3, 22.6}, {17.7, 22.6}, {16.0, 29.4}}),
        linear({14.3, 0}, {17.7, 0},
               {{0.0, QColor(0x50, 0x50, 0x58)}, {0.4, QColor(0xD8, 0xD8, 0xE0)}, {1.0, QColor(0x38, 0x38, 0x40)}}));
    // The red body: cone and the rounded ring above it.
    const Fill bodyShade = linear({3.0, 0}, {29.0, 0}, {{0.0, darkRed}, {0.3, brightRed}, {0.6, red}, {1.0, darkRed}});
    shapes << polygon(
        QPolygonF(
            {{centreX - rimRx, rimY}, {centreX + rimRx, rimY}, {centreX + coneRx, coneY}, {centreX - coneRx, coneY}}),
        bodyShade);
    shapes << ellipse({centreX, rimY}, rimRx, rimRy, bodyShade);
    // Three bands a third of a turn apart, so one always faces the viewer: a pale
    // highlight, which makes every frame of the turn different, and two golden ones.
    addBand(shapes, turn, QColor(0xFF, 0xC8, 0xC0));
    addBand(shapes, turn + 2 * M_PI / 3, QColor(0xFF, 0xC0, 0x20));
    addBand(shapes, turn + 4 * M_PI / 3, QColor(0xFF, 0xC0, 0x20));
    // The domed upper face, lit from the upper left.
    shapes << ellipse(
        {centreX, 11.2}, 10.0, 3.6,
        radial({0.5, 0.5}, {0.35, 0.3}, 0.6,
               {{0.0, QColor(0xFF, 0x90, 0x80)}, {0.55, QColor(0xE8, 0x10, 0x10)}, {1.0, QColor(0x90, 0x00, 0x00)}}));
    // A golden dot on the face, going round with the turn.
    shapes << ellipse({centreX + 6.3 * qSin(turn), 11.2 + 2.2 * qCos(turn)}, 1.5, 0.9, solid(QColor(0xFF, 0xD0, 0x30)));
    // The spindle with its knob.
    shapes << ellipse({centreX, 11.2}, 2.3, 0.9, solid(QColor(0x50, 0x00, 0x00)));
    shapes << polygon(
        QPolygonF({{14.9, 2.8}, {17.1, 2.8}, {17.1, 11.2}, {14.9, 11.2}}),
        linear({14.9, 0}, {17.1, 0},
               {{0.0, QColor(0x40, 0x30, 0x20)}, {0.4, QColor(0xE0, 0xC0, 0x90)}, {1.0, QColor(0x50, 0x38, 0x20)}}));
    shapes << ellipse(
        {centreX, 2.9}, 1.7, 1.3,
        radial({0.5, 0.5}, {0.35, 0.35}, 0.6, {{0.0, QColor(0xFF, 0xE8, 0xC0)}, {1.0, QColor(0x70, 0x50, 0x30)}}));
    return shapes;
}

QBrush brushFor(const Fill &fill)
{
    switch (fill.kind) {
    case Fill::Solid:
        return fill.colour;
    case Fill::Linear: {
        QLinearGradient g(fill.from, fill.to);
        for (const GradientStop &s : fill.stops)
            g.setColorAt(s.at, s.colour);
        return g;
    }
    case Fill::Radial: {
        QRadialGradient g(fill.centre, fill.radius, fill.focal);
        g.setCoordinateMode(QGradient::ObjectMode);
        for (const GradientStop &s : fill.stops)
            g.setColorAt(s.at, s.colour);
        return g;
    }
    }
    return {};
}

QString number(qreal v)
{
    return QString::number(v, 'f', 3);
}

QString stopsSvg(const Fill &fill)
{
    QString out;
    for (const GradientStop &s : fill.stops)
        out += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>")
                   .arg(number(s.at), s.colour.name(), number(s.colour.alphaF()));
    return out;
}

}  // namespace

QImage spinningTopImage(int frame, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    for (const Shape &shape : topShapes(frame)) {
        painter.setBrush(brushFor(shape.fill));
        if (shape.kind == Shape::Ellipse)
            painter.drawEllipse(shape.centre, shape.rx, shape.ry);
        else
            painter.drawPolygon(shape.points);
    }
    return image;
}

QString spinningTopSvg(int frame)
{
    QString defs, body;
    int gradientId = 0;
    for (const Shape &shape : topShapes(frame)) {
        QString fill;
        const Fill &f = shape.fill;
        if (f.kind == Fill::Solid) {
            fill = QStringLiteral("fill=\"%1\" fill-opacity=\"%2\"").arg(f.colour.name(), number(f.colour.alphaF()));
        } else {
            const QString id = QStringLiteral("g%1").arg(gradientId++);
            if (f.kind == Fill::Linear)
                defs += QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                       "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">%6</linearGradient>\n")
                            .arg(id, number(f.from.x()), number(f.from.y()), number(f.to.x()), number(f.to.y()),
                                 stopsSvg(f));
            else
                defs += QStringLiteral("<radialGradient id=\"%1\" cx=\"%2\" cy=\"%3\" r=\"%4\" "
                                       "fx=\"%5\" fy=\"%6\">%7</radialGradient>\n")
                            .arg(id, number(f.centre.x()), number(f.centre.y()), number(f.radius), number(f.focal.x()),
                                 number(f.focal.y()), stopsSvg(f));
            fill = QStringLiteral("fill=\"url(#%1)\"").arg(id);
        }
        if (shape.kind == Shape::Ellipse) {
            body +=
                QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>\n")
                    .arg(number(shape.centre.x()), number(shape.centre.y()), number(shape.rx), number(shape.ry), fill);
        } else {
            QStringList points;
            for (const QPointF &p : shape.points)
                points << number(p.x()) + u',' + number(p.y());
            body += QStringLiteral("<polygon points=\"%1\" %2/>\n").arg(points.join(u' '), fill);
        }
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                          "viewBox=\"0 0 32 32\">\n<defs>\n%1</defs>\n%2</svg>\n")
        .arg(defs, body);
}

const QList<QIcon> &spinningTopFrames()
{
    static const QList<QIcon> frames = [] {
        QList<QIcon> icons;
        for (int frame = 0; frame < kIconFrameCount; ++frame)
            icons << QIcon(QPixmap::fromImage(spinningTopImage(frame, 32)));
        return icons;
    }();
    return frames;
}

QIcon secondaryWindowIcon()
{
    static const QIcon icon = [] {
        // Sharp at every size a desktop asks for, not just a scaled 32 px frame.
        QIcon i;
        for (int size : {16, 24, 32, 48, 64})
            i.addPixmap(QPixmap::fromImage(spinningTopImage(0, size)));
        return i;
    }();
    return icon;
}

void setSpinningTopFrame(QWidget *window, int frame)
{
    window->setWindowIcon(spinningTopFrames().at(normalisedFrame(frame)));
#if TARVIK_HAVE_XCB
    // Writes out what is queued without waiting for a reply.
    // Other platforms (the offscreen one too) may answer for X11 without a connection.
    if (QGuiApplication::platformName() != u"xcb")
        return;
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t *connection = x11->connection())
            xcb_flush(connection);
#endif
}

}  // namespace tarvik::ui
