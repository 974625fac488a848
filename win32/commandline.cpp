/*
 * Turns the arguments into one request with the text to print, and prints nothing itself. One pass
 * collects flags and stops at the first argument it does not know; the flags are weighed only
 * afterwards, so a fault anywhere wins over --help.
 */
#include "win32/commandline.h"

#include "board/texts.h"

namespace tarvik::win32 {

namespace {

// Drops all leading dashes, so "-help" and "--help" both give "help". An argument of dashes alone,
// such as "--", comes back whole and is reported as an unknown option.
std::string optionName(const std::string &argument)
{
    const std::size_t dashes = argument.find_first_not_of('-');
    return dashes == std::string::npos ? argument : argument.substr(dashes);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    constexpr const char *kProgram = TARVIK_PROGRAM;
    const std::string hint = std::string(" Try '") + kProgram + " --help'.";
    bool help = false, version = false, statistics = false;
    for (const std::string &argument : arguments) {
        // The Linux program's forms, and Windows' own "/?".
        const bool isOption = argument.size() > 1 && argument[0] == '-';
        const std::string name = optionName(argument);
        if (argument == "/?" || (isOption && (name == "h" || name == "help")))
            help = true;
        else if (isOption && (name == "v" || name == "version"))
            version = true;
        else if (isOption && name == "statistics")
            statistics = true;
        else if (isOption)
            return {Request::Error, std::string(kProgram) + ": Unknown option '" + name + "'." + hint + "\n"};
        else
            return {Request::Error, std::string(kProgram) + ": Unexpected argument '" + argument + "'." + hint + "\n"};
    }
    // Help goes before version, and version before statistics, whatever their order: "--version
    // -h" prints the usage.
    if (help)
        return {Request::Help, std::string("Usage: ") + kProgram + " [options]\n"
                                   + std::string(board::text(board::TextId::CommandLineDescription))
                                   + "\n\nOptions:\n  -h, --help     "
                                   + std::string(board::text(board::TextId::CommandLineHelp)) + "\n  -v, --version  "
                                   + std::string(board::text(board::TextId::CommandLineVersion)) + "\n  --statistics   "
                                   + std::string(board::text(board::TextId::CommandLineStatistics)) + "\n"};
    if (version)
        return {Request::Version, std::string(kProgram) + " " TARVIK_VERSION "\n"};
    // No text: the caller has to supply the figures.
    if (statistics)
        return {Request::Statistics, std::string()};
    // Reached only without arguments, since each one sets a flag or returns an error; the defaults
    // mean Play.
    return {};
}

}  // namespace tarvik::win32
