/*
 * Turns the argument list into a CommandLine that says what to do, what to print, on which stream
 * and with which exit code; nothing is printed here. The first fault ends the walk through
 * refused(), so it wins even over a help request given earlier. The flags collected on the way
 * count only once every argument has passed: help first, then version, then statistics.
 */
#include "board/commandline.h"

#include "board/texts.h"

#include <algorithm>

namespace tarvik::board {

namespace {

bool listed(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLine refused(const ProgramInfo &program, const std::string &fault)
{
    const std::string hint = fill(TextId::CommandLineHint, {program.name});
    std::string line = fill(TextId::CommandLineFault, {program.name, fault, hint});
    line.append(1, '\n');
    return {Request::Error, std::move(line), true, 2};
}

std::string usage(const ProgramInfo &program, bool toolkit)
{
    struct Option {
        std::string_view names;
        TextId says;
    };
    const Option options[] = {{"-h, --help", TextId::CommandLineHelp}, {"-v, --version", TextId::CommandLineVersion}};
    // The widest names set the column: "-v, --version" has 13 characters and "-h, --help" 10, so 2
    // and 5 spaces follow them and both descriptions start after 17 characters.
    std::size_t width = 0;
    for (const Option &o : options)
        width = std::max(width, o.names.size());

    std::string out = fill(TextId::CommandLineUsage, {program.name});
    out.append(1, '\n').append(text(TextId::CommandLineDescription)).append(1, '\n');
    if (toolkit)
        out.append(text(TextId::CommandLineToolkitOptions)).append(1, '\n');
    out.append(1, '\n').append(text(TextId::CommandLineOptions)).append(1, '\n');
    for (const Option &o : options) {
        out.append(2, ' ').append(o.names).append(width - o.names.size() + 2, ' ');
        out.append(text(o.says)).append(1, '\n');
    }
    return out;
}

}  // namespace

CommandLine readCommandLine(std::span<const std::string> arguments, const ProgramInfo &program,
                            const ToolkitOptions &toolkit)
{
    bool help = false, version = false, statistics = false, positionalOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "/?") {
            help = true;
            continue;
        }
        // A lone "-" is no option and is refused; the size test also keeps the reading of
        // argument[1] below in range.
        const bool isOption = !positionalOnly && argument.size() > 1 && argument[0] == '-';
        if (!isOption)
            return refused(program, fill(TextId::CommandLineUnexpectedArgument, {argument}));
        // After "--" whatever follows is refused as unexpected, a second "--" included; only "/?"
        // is still taken, being tested before this.
        if (argument == "--") {
            positionalOnly = true;  // what follows is no option
            continue;
        }
        const std::string word = argument.substr(argument[1] == '-' ? 2 : 1);
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        if (name == "h" || name == "help" || name == "v" || name == "version" || name == "statistics"
            || listed(toolkit.flags, name)) {
            if (hasValue)
                return refused(program,
                               fill(TextId::CommandLineUnexpectedValue, {argument.substr(0, argument.find('='))}));
            help = help || name == "h" || name == "help";
            version = version || name == "v" || name == "version";
            statistics = statistics || name == "statistics";
        } else if (listed(toolkit.withValue, name)) {
            // Without "=" the next argument is the value: it is skipped unread, even when it
            // starts with a dash. ++i runs only in that case, and reaching the end means that no
            // value came.
            if (!hasValue && ++i == arguments.size())
                return refused(program, fill(TextId::CommandLineMissingValue, {argument}));
        } else {
            return refused(program, fill(TextId::CommandLineUnknownOption, {name}));
        }
    }
    if (help)
        return {Request::Help, usage(program, !toolkit.withValue.empty() || !toolkit.flags.empty()), false, 0};
    if (version)
        return {Request::Version, std::string(program.name).append(1, ' ').append(program.version).append(1, '\n'),
                false, 0};
    if (statistics)
        return {Request::Statistics, {}, false, 0};
    return {};
}

}  // namespace tarvik::board
