// What the command line asks for, for the game's own options, Qt's options in the forms Qt
// takes them, and mistakes.
#include "app/commandline.h"

#include <QTest>

using tarvik::app::CommandLine;
using tarvik::app::Request;

// Lets a Request be a column of the test table and be read back by QFETCH. The macro has to stand
// outside any namespace and before the first use of the type there.
Q_DECLARE_METATYPE(tarvik::app::Request)

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void request_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("expected");
        // The part of the error line that names the fault, for the refused rows.
        QTest::addColumn<QString>("named");

        // Puts the program's name in front, since parse() gets the whole argument list as a
        // program receives it. The values are streamed in the order of the columns above. Rows
        // that are not refused leave the last one empty, and request() does not look at it for
        // them.
        const auto row = [](const char *name, const QStringList &arguments, Request expected,
                            const QString &named = QString()) {
            QTest::newRow(name) << (QStringList{QStringLiteral("tarvik")} + arguments) << expected << named;
        };
        row("no arguments plays", {}, Request::Play);
        row("--help", {QStringLiteral("--help")}, Request::Help);
        row("-h", {QStringLiteral("-h")}, Request::Help);
        row("-help, as Qt's one-dash form", {QStringLiteral("-help")}, Request::Help);
        row("--version", {QStringLiteral("--version")}, Request::Version);
        row("-v", {QStringLiteral("-v")}, Request::Version);
        // The winner comes last on the command line here and in the statistics row below, so a
        // parser that just took the first option would fail. Together the two rows rank help over
        // version over statistics.
        row("help wins over version", {QStringLiteral("-v"), QStringLiteral("-h")}, Request::Help);
        row("--statistics", {QStringLiteral("--statistics")}, Request::Statistics);
        row("version wins over statistics", {QStringLiteral("--statistics"), QStringLiteral("-v")}, Request::Version);

        // The value is an argument of its own and has to be taken along with the option; left
        // over, it would be refused like the file name further down.
        row("-platform with its value", {QStringLiteral("-platform"), QStringLiteral("offscreen")}, Request::Play);
        row("--platform=value", {QStringLiteral("--platform=xcb")}, Request::Play);
        row("-style=value", {QStringLiteral("-style=fusion")}, Request::Play);
        row("-stylesheet with a file", {QStringLiteral("-stylesheet"), QStringLiteral("a.qss")}, Request::Play);
        row("-display and -geometry of X11",
            {QStringLiteral("-display"), QStringLiteral(":1"), QStringLiteral("-geometry"),
             QStringLiteral("217x420+0+0")},
            Request::Play);
        row("-session, as a session manager restarts it", {QStringLiteral("-session"), QStringLiteral("1a2b")},
            Request::Play);
        row("Qt's flags", {QStringLiteral("-reverse"), QStringLiteral("-nograb"), QStringLiteral("-widgetcount")},
            Request::Play);
        // Reading goes on after Qt's option and its value, so the game's own option behind them
        // still counts.
        row("a Qt option and --version",
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-v")}, Request::Version);

        row("an unknown long option", {QStringLiteral("--nosuch")}, Request::Error, QStringLiteral("'nosuch'"));
        row("an unknown one-letter option", {QStringLiteral("-x")}, Request::Error, QStringLiteral("'x'"));
        // Not read as -h and -v: the error names the whole word.
        row("grouped letters are one word", {QStringLiteral("-hv")}, Request::Error, QStringLiteral("'hv'"));
        row("a Qt option's name as a prefix", {QStringLiteral("-platformx")}, Request::Error,
            QStringLiteral("'platformx'"));
        // A known option is named with its dashes, while the unknown ones above are named without
        // them.
        row("a value where none belongs", {QStringLiteral("--version=2")}, Request::Error,
            QStringLiteral("'--version'"));
        row("a Qt option without its value", {QStringLiteral("-platform")}, Request::Error,
            QStringLiteral("'-platform'"));
        row("a file name, which the game does not open", {QStringLiteral("game.txt")}, Request::Error,
            QStringLiteral("'game.txt'"));
        // After the bare -- even -v is an ordinary argument, so it is refused as a file name would
        // be and does not ask for the version.
        row("anything after --", {QStringLiteral("--"), QStringLiteral("-v")}, Request::Error, QStringLiteral("'-v'"));
    }

    void request()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, expected);
        QFETCH(QString, named);

        CommandLine commandLine;
        QCOMPARE(commandLine.parse(arguments), expected);
        // Only refused rows have an error line to check. It must be a single line that starts with
        // the program's name, names the fault and points to the help. The quotes inside the
        // expected text make the whole word match: 'x' is not found in 'xy'.
        if (expected == Request::Error) {
            const QString line = commandLine.errorText();
            QVERIFY2(line.startsWith(QStringLiteral("tarvik: ")), qPrintable(line));
            QVERIFY2(line.contains(named), qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral("'tarvik --help'")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
        }
    }

    void helpListsOnlyTheGamesOptions()
    {
        CommandLine commandLine;
        QCOMPARE(commandLine.parse({QStringLiteral("tarvik"), QStringLiteral("--help")}), Request::Help);
        const QString help = commandLine.helpText();
        QVERIFY2(help.contains(QStringLiteral("-h, --help")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("-v, --version")), qPrintable(help));
        // Qt's options are accepted, as the rows above show, but the help does not list them.
        QVERIFY2(!help.contains(QStringLiteral("--platform")), qPrintable(help));
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    void versionNamesTheProgram()
    {
        // Three groups of digits are required, so "tarvik 1.2.3" passes and "tarvik 1.2" does not.
        QVERIFY2(CommandLine::versionText().contains(QRegularExpression(QStringLiteral("^tarvik \\d+\\.\\d+\\.\\d+$"))),
                 qPrintable(CommandLine::versionText()));
    }
};

// Runs without a GUI application, so no display is needed. The moc output is included after the
// class because a Q_OBJECT class defined in a source file needs its generated code in that same
// file.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_tests.moc"
