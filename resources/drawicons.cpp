// Draws the spinning top's eighteen frames into icons/, as image files any front end
// can embed without Qt: top-NN.png (32 x 32), top-NN.ico (16, 24, 32 and 48 px) and
// tarvik.ico, the program's icon (frame 0, 16 to 256 px). Not part of the normal build;
// the files are kept in the repository. Draw them again (the same bytes on every run):
//   cmake --build --preset default --target redraw_icons
#include "ui/spinningtop.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstdio>

namespace {

void put16(QByteArray &out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

// One icon image as Windows reads it from an .ico: a 32-bit BGRA bitmap, bottom row
// first, with the height doubled for the 1-bit mask that follows it. 256 px as PNG.
QByteArray iconImage(const QImage &drawn)
{
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    QByteArray out;
    if (size >= 256) {
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return out;
    }
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(2 * size));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);  // BI_RGB
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            put32(out, image.pixel(x, y));  // ARGB in memory order B, G, R, A
    const int maskRow = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

QByteArray iconFile(int frame, const QList<int> &sizes)
{
    QList<QByteArray> images;
    for (int size : sizes)
        images << iconImage(tarvik::ui::spinningTopImage(frame, size));
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, quint16(sizes.size()));
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0));
        out.append(char(0));
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(images[i].size()));
        put32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out += image;
    return out;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvik_drawicons DIRECTORY\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (int frame = 0; frame < tarvik::ui::kIconFrameCount; ++frame) {
        const QString base = dir + QStringLiteral("/top-%1").arg(frame, 2, 10, QLatin1Char('0'));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tarvik::ui::spinningTopImage(frame, 32).save(&buffer, "PNG");
        ok = write(base + QStringLiteral(".png"), png) && ok;
        ok = write(base + QStringLiteral(".ico"), iconFile(frame, {16, 24, 32, 48})) && ok;
    }
    ok = write(dir + QStringLiteral("/tarvik.ico"), iconFile(0, {16, 24, 32, 48, 64, 128, 256})) && ok;
    return ok ? 0 : 1;
}
