// What the command line asks for: the game's own options, the toolkit's options in
// the forms the toolkit takes them, and mistakes, each refused with one line.
#include "board/commandline.h"

#include <QRegularExpression>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

using tarvik::board::Request;

// Lets the enum sit in the QVariant cells of the data table, which addColumn and QFETCH go
// through. The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(tarvik::board::Request)

namespace {

// Names are listed without dashes. One name may begin another, as "style" begins "stylesheet", so
// a match has to take the whole word.
constexpr std::string_view kWithValue[] = {"platform", "style", "stylesheet", "display", "geometry", "session"};
constexpr std::string_view kFlags[] = {"reverse", "nograb", "widgetcount"};

// Takes the arguments alone, with no program name in front as argv has. With toolkit false both
// option lists are empty, so "-platform" becomes a word like any other.
tarvik::board::CommandLine read(const QStringList &arguments, bool toolkit = true)
{
    std::vector<std::string> words;
    for (const QString &argument : arguments)
        words.push_back(argument.toStdString());
    // The name and version given here are the ones the tests look for in the error prefix, the
    // usage line and the version line.
    return tarvik::board::readCommandLine(words, {"tarvik", "1.2.3"},
                                          toolkit ? tarvik::board::ToolkitOptions{kWithValue, kFlags}
                                                  : tarvik::board::ToolkitOptions{});
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per command line. The named column stays empty for accepted rows, since request()
    // reads it only when an error is expected.
    void request_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("expected");
        // The part of the error line that names the fault, for the refused rows.
        QTest::addColumn<QString>("named");

        const auto row = [](const char *name, const QStringList &arguments, Request expected,
                            const QString &named = QString()) {
            QTest::newRow(name) << arguments << expected << named;
        };
        row("no arguments plays", {}, Request::Play);
        row("--help", {QStringLiteral("--help")}, Request::Help);
        row("-h", {QStringLiteral("-h")}, Request::Help);
        row("-help, as Qt's one-dash form", {QStringLiteral("-help")}, Request::Help);
        row("/?, as Windows asks", {QStringLiteral("/?")}, Request::Help);
        row("--version", {QStringLiteral("--version")}, Request::Version);
        row("-v", {QStringLiteral("-v")}, Request::Version);
        // The words stand in the reverse order of their rank, here and in the statistics row
        // below. A reader that took the first or the last match would pass one order and fail the
        // other.
        row("help wins over version", {QStringLiteral("-v"), QStringLiteral("-h")}, Request::Help);
        row("--statistics", {QStringLiteral("--statistics")}, Request::Statistics);
        row("version wins over statistics", {QStringLiteral("--statistics"), QStringLiteral("-v")}, Request::Version);

        row("-platform with its value", {QStringLiteral("-platform"), QStringLiteral("offscreen")}, Request::Play);
        row("--platform=value", {QStringLiteral("--platform=xcb")}, Request::Play);
        row("-style=value", {QStringLiteral("-style=fusion")}, Request::Play);
        row("-stylesheet with a file", {QStringLiteral("-stylesheet"), QStringLiteral("a.qss")}, Request::Play);
        row("-display and -geometry of X11",
            {QStringLiteral("-display"), QStringLiteral(":1"), QStringLiteral("-geometry"),
             QStringLiteral("217x420+0+0")},
            Request::Play);
        // "-session" takes the next word whatever it looks like, so "-v" is a session name here
        // and the game plays. In the "-platform offscreen -v" row the value is already taken, and
        // "-v" counts as the option.
        row("a toolkit option's value that looks like an option", {QStringLiteral("-session"), QStringLiteral("-v")},
            Request::Play);
        row("the toolkit's flags",
            {QStringLiteral("-reverse"), QStringLiteral("-nograb"), QStringLiteral("-widgetcount")}, Request::Play);
        row("a toolkit option and --version",
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-v")}, Request::Version);

        // An unknown option is quoted without its dashes. The quotes belong to the expected text,
        // so a longer name that merely contains this one does not match.
        row("an unknown long option", {QStringLiteral("--nosuch")}, Request::Error, QStringLiteral("'nosuch'"));
        row("an unknown one-letter option", {QStringLiteral("-x")}, Request::Error, QStringLiteral("'x'"));
        // "-hv" is not read as "-h" and "-v" together, which would have given Help.
        row("grouped letters are one word", {QStringLiteral("-hv")}, Request::Error, QStringLiteral("'hv'"));
        row("a toolkit option's name as a prefix", {QStringLiteral("-platformx")}, Request::Error,
            QStringLiteral("'platformx'"));
        // Here the option itself is known and only its use is wrong, so it is quoted with its
        // dashes, as is "-platform" without a value below.
        row("a value where none belongs", {QStringLiteral("--version=2")}, Request::Error,
            QStringLiteral("'--version'"));
        row("a toolkit option without its value", {QStringLiteral("-platform")}, Request::Error,
            QStringLiteral("'-platform'"));
        row("a file name, which the game does not open", {QStringLiteral("game.txt")}, Request::Error,
            QStringLiteral("'game.txt'"));
        // After "--" the "-v" is no longer an option but a plain word, refused in the same way as
        // a file name.
        row("anything after --", {QStringLiteral("--"), QStringLiteral("-v")}, Request::Error, QStringLiteral("'-v'"));
        // A mistake outranks even help, although help was asked for first.
        row("an error after help", {QStringLiteral("-h"), QStringLiteral("--nosuch")}, Request::Error,
            QStringLiteral("'nosuch'"));
    }

    // Runs once for each row of request_data(), which Qt Test pairs with it by name.
    void request()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, expected);
        QFETCH(QString, named);

        const tarvik::board::CommandLine commandLine = read(arguments);
        QCOMPARE(commandLine.request, expected);
        QCOMPARE(commandLine.exitCode, expected == Request::Error ? 2 : 0);
        QCOMPARE(commandLine.toErrorStream, expected == Request::Error);
        if (expected == Request::Error) {
            const QString line = q(commandLine.output);
            QVERIFY2(line.startsWith(QStringLiteral("tarvik: ")), qPrintable(line));
            QVERIFY2(line.contains(named), qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral("'tarvik --help'")), qPrintable(line));
            // The first newline must also be the last character: "tarvik: x\n" has 10 characters
            // and its newline at index 9. A line with no newline gives -1 and fails as well,
            // because the prefix check above has ruled out an empty line.
            QVERIFY2(line.indexOf(QLatin1Char('\n')) == line.size() - 1, qPrintable(line));
        }
    }

    // The missing dash in 'platform' matters: it shows the word was refused as unknown, not as a
    // toolkit option lacking its value, which would be quoted as '-platform'.
    void withoutAToolkitItsOptionsAreUnknown()
    {
        const auto commandLine = read({QStringLiteral("-platform"), QStringLiteral("xcb")}, false);
        QCOMPARE(commandLine.request, Request::Error);
        QVERIFY(q(commandLine.output).contains(QStringLiteral("'platform'")));
    }

    void helpListsOnlyTheGamesOptions()
    {
        const QString help = q(read({QStringLiteral("--help")}).output);
        QVERIFY2(help.startsWith(QStringLiteral("Usage: tarvik [options]\n")), qPrintable(help));
        // The leading newline and two spaces pin where the options start, the trailing spaces
        // where their descriptions start. Both entries are 17 characters wide, so the descriptions
        // line up.
        QVERIFY2(help.contains(QStringLiteral("\n  -h, --help     ")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("\n  -v, --version  ")), qPrintable(help));
        QVERIFY2(!help.contains(QStringLiteral("--platform")), qPrintable(help));
        // The piece after the last newline is empty and passes.
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    void versionNamesTheProgram()
    {
        QCOMPARE(q(read({QStringLiteral("-v")}).output), QStringLiteral("tarvik 1.2.3\n"));
    }
};

// A QCoreApplication is enough here, so the tests need no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_tests.moc"
