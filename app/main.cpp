// Reads the command line, then builds the application object and the main window.
#include "board/commandline.h"
#include "board/language.h"
#include "board/statistics.h"
#include "engine/kernelchoice.h"
#include "stats/recorder.h"
#include "ui/keyboardaccess.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"
#include "ui/startchecks.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Qt's own options, which QApplication takes out of the arguments: the generic ones
// of Qt 6.4, those of QApplication and those of the xcb platform.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "geometry",
    "qwindowicon",     "icon",
    "qwindowtitle",    "title",
    "session",         "style",
    "stylesheet",      "qmljsdebugger",
    "display",         "name",
    "visual",
};
constexpr std::string_view kQtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

void print(std::FILE *stream, const std::string &text)
{
    std::fputs(text.c_str(), stream);
    if (text.empty() || text.back() != '\n')
        std::fputc('\n', stream);
}

}  // namespace

int main(int argc, char *argv[])
{
    // The engine's kernel first: one it cannot run stops the program before anything else.
    if (const std::optional<std::string> refusal = tarvik::engine::chooseKernel()) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 2;
    }
    // In the desktop's language, --help too.
    tarvik::board::useLanguageOfEnvironment();

    // Everything but playing is answered before QApplication opens the display.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const tarvik::board::CommandLine commandLine =
        tarvik::board::readCommandLine(arguments, {TARVIK_PROGRAM, TARVIK_VERSION}, {kQtOptionsWithValue, kQtFlags});
    switch (commandLine.request) {
    case tarvik::board::Request::Play:
        break;
    case tarvik::board::Request::Statistics: {
        const tarvik::stats::Loaded loaded = tarvik::stats::Store::atDefaultPlace().load();
        if (loaded.problem) {
            print(stderr, tarvik::board::problemText(*loaded.problem));
            return 1;
        }
        print(stdout, tarvik::board::statisticsText(tarvik::stats::summarize(loaded)));
        return 0;
    }
    default:
        std::fputs(commandLine.output.c_str(), commandLine.toErrorStream ? stderr : stdout);
        return commandLine.exitCode;
    }

    // The toolkit would take any scale factor, and one it cannot show leaves a process
    // without a window.
    if (const QString refusal = tarvik::ui::scaleFactorRefusal(qgetenv("QT_SCALE_FACTOR")); !refusal.isEmpty()) {
        print(stderr, refusal.toStdString());
        return 2;
    }
    std::optional<tarvik::ui::DisplayCheck> displayCheck(std::in_place);
    tarvik::ui::Application app(argc, argv);  // hands keys to a screen reader with their lock state
    displayCheck.reset();
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TARVIK_APP_ID));

    // The game has one fixed look whatever the desktop's theme and fonts are.
    tarvik::ui::setUpApplicationLooks();

    // Declared before the window: the game under way when the window goes is recorded.
    tarvik::stats::Recorder recorder(tarvik::stats::Store::atDefaultPlace(), TARVIK_VERSION);
    recorder.setProblemListener(
        [](const tarvik::stats::Problem &problem) { print(stderr, tarvik::board::problemText(problem)); });
    tarvik::ui::MainWindow window;
    window.recordGamesWith(recorder);
    window.show();
    return app.exec();
}
