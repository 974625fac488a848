#pragma once
// The program's command line, the same for every front end: --help and --version
// print and end the program, --statistics asks for the statistics of the games, anything else it does not know is
// refused with one line and exit code 2, no argument plays. Read before any window exists, so that it answers without a
// display (over SSH, in scripts). The words are the catalogue's.

#include <span>
#include <string>
#include <string_view>

namespace tarvik::board {

enum class Request { Play, Help, Version, Statistics, Error };

struct CommandLine {
    Request request = Request::Play;
    std::string output;          // what to print, ending in a line break; empty to play
    bool toErrorStream = false;  // the fault goes to standard error, the rest to standard output
    int exitCode = 0;            // 0, or 2 for a fault
};

struct ProgramInfo {
    std::string_view name;     // "tarvik"
    std::string_view version;  // "1.0.0"
};

// The options a toolkit takes out of the arguments for itself (Qt's -platform,
// -display ...): accepted in every form it takes them, never listed in the help.
struct ToolkitOptions {
    std::span<const std::string_view> withValue;
    std::span<const std::string_view> flags;
};

// `arguments` without the program's own name. Options are words: "-help" is
// "--help", and "-hv" is one unknown option, not two; "/?" asks for the help too.
CommandLine readCommandLine(std::span<const std::string> arguments, const ProgramInfo &program,
                            const ToolkitOptions &toolkit = {});

}  // namespace tarvik::board
