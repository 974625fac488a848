// Reads the command line, then builds the application object and the main window.
#include "app/commandline.h"
#include "board/statistics.h"
#include "engine/kernelchoice.h"
#include "stats/recorder.h"
#include "ui/keyboardaccess.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <string>

namespace {

void print(std::FILE *stream, const QString &text)
{
    const QString line = text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
    std::fprintf(stream, "%s", qPrintable(line));
}

}  // namespace

int main(int argc, char *argv[])
{
    // The engine's kernel first: one it cannot run stops the program before anything else.
    if (const std::optional<std::string> refusal = tarvik::engine::chooseKernel()) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 2;
    }
    // Everything but playing is answered before QApplication opens the display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    tarvik::app::CommandLine commandLine;
    switch (commandLine.parse(arguments)) {
    case tarvik::app::Request::Help: {
        const QCoreApplication core(argc, argv);  // names the program in the usage line
        print(stdout, commandLine.helpText());
        return 0;
    }
    case tarvik::app::Request::Version:
        print(stdout, tarvik::app::CommandLine::versionText());
        return 0;
    case tarvik::app::Request::Statistics: {
        const tarvik::stats::Loaded loaded = tarvik::stats::Store::atDefaultPlace().load();
        if (loaded.problem) {
            print(stderr, QString::fromStdString(tarvik::board::problemText(*loaded.problem)));
            return 1;
        }
        print(stdout, QString::fromStdString(tarvik::board::statisticsText(tarvik::stats::summarize(loaded))));
        return 0;
    }
    case tarvik::app::Request::Error:
        print(stderr, commandLine.errorText());
        return 2;
    case tarvik::app::Request::Play:
        break;
    }

    tarvik::ui::Application app(argc, argv);  // hands keys to a screen reader with their lock state
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TARVIK_APP_ID));

    // The game has one fixed look whatever the desktop's theme and fonts are.
    tarvik::ui::setUpApplicationLooks();

    // Declared before the window: the game under way when the window goes is recorded.
    tarvik::stats::Recorder recorder(tarvik::stats::Store::atDefaultPlace(), TARVIK_VERSION);
    recorder.setProblemListener([](const tarvik::stats::Problem &problem) {
        print(stderr, QString::fromStdString(tarvik::board::problemText(problem)));
    });
    tarvik::ui::MainWindow window;
    window.recordGamesWith(recorder);
    window.show();
    return app.exec();
}
