// Draws the launcher icons at build time from the same code as the window icon:
// frame 0 of the spinning top as PNGs at the given sizes and as a scalable SVG,
// laid out as a hicolor theme folder.
//
//   tarvik_icongen OUTDIR APPID SIZE...
//   writes OUTDIR/<SIZE>x<SIZE>/apps/APPID.png and OUTDIR/scalable/apps/APPID.svg
#include "ui/spinningtop.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool fail(const QString &message)
{
    std::fprintf(stderr, "tarvik_icongen: %s\n", qPrintable(message));
    return false;
}

bool writePng(const QString &root, const QString &appId, int size)
{
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create %1").arg(dir));

    const QImage image = tarvik::ui::spinningTopImage(0, size);
    if (image.isNull() || image.width() != size || image.height() != size)
        return fail(
            QStringLiteral("frame 0 at %1 px came out %2 x %3").arg(size).arg(image.width()).arg(image.height()));
    if (!image.hasAlphaChannel())
        return fail(QStringLiteral("frame 0 at %1 px has no transparent ground").arg(size));

    const QString path = QStringLiteral("%1/%2.png").arg(dir, appId);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_ARGB32).save(&file, "PNG")
        || !file.commit())
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool writeSvg(const QString &root, const QString &appId)
{
    const QString dir = root + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create %1").arg(dir));

    const QString svg = tarvik::ui::spinningTopSvg(0);
    if (!svg.contains(QStringLiteral("<svg")))
        return fail(QStringLiteral("frame 0 as SVG holds no <svg> element"));

    const QString path = QStringLiteral("%1/%2.svg").arg(dir, appId);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg.toUtf8()) < 0 || !file.commit())
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Drawing needs no screen; never try to reach a display from inside a build.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build has no desktop session: lend Qt a private runtime folder, or it warns
    // about the missing one in every build log.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: tarvik_icongen OUTDIR APPID SIZE...\n");
        return 2;
    }
    const QString root = args.at(1);
    const QString appId = args.at(2);

    bool ok = true;
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool isNumber = false;
        const int size = args.at(i).toInt(&isNumber);
        if (!isNumber || size < 16 || size > 1024) {
            fail(QStringLiteral("not an icon size: %1").arg(args.at(i)));
            return 2;
        }
        ok = writePng(root, appId, size) && ok;
    }
    ok = writeSvg(root, appId) && ok;
    return ok ? 0 : 1;
}
