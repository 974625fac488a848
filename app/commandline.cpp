#include "app/commandline.h"

#include "board/texts.h"

namespace tarvik::app {

namespace {

// Qt's own options, which QApplication takes out of the arguments after this parser has
// seen them: the generic ones of Qt 6.4, those of QApplication and those of the xcb
// platform. They are declared here only so that they are not refused as unknown.
constexpr const char *qtOptionsWithValue[] = {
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
constexpr const char *qtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

// The words are the text catalogue's, shared with the Windows program.
QString words(board::TextId id)
{
    const std::string_view text = board::text(id);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

}  // namespace

CommandLine::CommandLine()
    : help_({QStringLiteral("h"), QStringLiteral("help")}, words(board::TextId::CommandLineHelp)),
      version_({QStringLiteral("v"), QStringLiteral("version")}, words(board::TextId::CommandLineVersion)),
      statistics_(QStringLiteral("statistics"), words(board::TextId::CommandLineStatistics))
{
    parser_.setApplicationDescription(
        words(board::TextId::CommandLineDescription)
        + QStringLiteral("\nQt's own options, such as -platform and -display, are accepted too."));
    // Qt writes its options with one dash (-platform xcb); so "-abc" means "--abc" here.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(help_);
    parser_.addOption(version_);
    parser_.addOption(statistics_);
    for (const char *name : qtOptionsWithValue)
        parser_.addOption(hidden(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"))));
    for (const char *name : qtFlags)
        parser_.addOption(hidden(QCommandLineOption(QString::fromLatin1(name))));
}

Request CommandLine::parse(const QStringList &arguments)
{
    const QString hint = QStringLiteral(" Try '" TARVIK_PROGRAM " --help'.");
    if (!parser_.parse(arguments)) {
        error_ = QStringLiteral(TARVIK_PROGRAM ": ") + parser_.errorText() + hint;
        return Request::Error;
    }
    if (const QStringList extra = parser_.positionalArguments(); !extra.isEmpty()) {
        error_ = QStringLiteral(TARVIK_PROGRAM ": Unexpected argument '%1'.").arg(extra.first()) + hint;
        return Request::Error;
    }
    if (parser_.isSet(help_))
        return Request::Help;
    if (parser_.isSet(version_))
        return Request::Version;
    if (parser_.isSet(statistics_))
        return Request::Statistics;
    return Request::Play;
}

QString CommandLine::helpText() const
{
    return parser_.helpText();
}

QString CommandLine::versionText()
{
    return QStringLiteral(TARVIK_PROGRAM " " TARVIK_VERSION);
}

}  // namespace tarvik::app
