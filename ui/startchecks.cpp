/*
 * Checks the requested scale factor, and turns a fatal toolkit message during start-up into one
 * line and exit code 1. DisplayCheck installs holdMessage() as the message handler for as long as
 * it lives, and the two share heldMessages and previousHandler. A fatal message ends the program
 * inside the handler; otherwise the destructor puts the old handler back and replays what was
 * held. The state is global, so only one DisplayCheck may live at a time.
 */
#include "ui/startchecks.h"

#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarvik::ui {

QString scaleFactorRefusal(const QByteArray &value)
{
    if (value.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double factor = value.trimmed().toDouble(&ok);
    // "1.5" passes; "6" parses but lies above the maximum of 5, so it gets the refusal.
    if (ok && std::isfinite(factor) && factor >= kMinScaleFactor && factor <= kMaxScaleFactor)
        return {};
    return QStringLiteral("QT_SCALE_FACTOR: '%1' is not a scale factor the game can be shown at (it takes %2 to %3)")
        .arg(QString::fromLocal8Bit(value))
        .arg(kMinScaleFactor)
        .arg(kMaxScaleFactor);
}

namespace {

// The context's strings are the toolkit's static ones, so they outlive the hold.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> *heldMessages = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        QString firstWarning;
        for (const HeldMessage &held : *heldMessages)
            if (held.type == QtWarningMsg || held.type == QtCriticalMsg) {
                firstWarning = held.text;
                break;
            }
        const QString line = DisplayCheck::refusal(text, firstWarning, qgetenv("DISPLAY"));
        std::fprintf(stderr, "tarvik: %s\n", qPrintable(line));
        std::fflush(stderr);
        // Leaves without running destructors, so the held messages are not replayed after the
        // refusal.
        std::_Exit(1);
    }
    heldMessages->append({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

DisplayCheck::DisplayCheck()
{
    // The list must exist before the handler is installed, since holdMessage() uses it unchecked.
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayCheck::~DisplayCheck()
{
    // Restored first, or the replayed messages would go back into the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &held : *heldMessages)
        qt_message_output(held.type, QMessageLogContext(held.file, held.line, held.function, held.category), held.text);
    delete heldMessages;
    heldMessages = nullptr;
}

QString DisplayCheck::refusal(const QString &fatal, const QString &firstWarning, const QByteArray &display)
{
    if (firstWarning.startsWith(QLatin1String("could not connect to display"))) {
        if (display.isEmpty())
            return QStringLiteral("no display to show the game on (DISPLAY is not set)");
        return QStringLiteral("cannot open the display '%1'").arg(QString::fromLocal8Bit(display));
    }
    // Only the first line of the cause is kept: "A\nB" is shown as "A".
    const QString cause = firstWarning.isEmpty() ? fatal : firstWarning;
    return QStringLiteral("cannot show the game: %1").arg(cause.split(QLatin1Char('\n')).front().trimmed());
}

}  // namespace tarvik::ui
