#pragma once
// The Windows program's command line: --help, --version and --statistics print and exit, anything
// else is refused with exit code 2; no argument plays. Plain C++, the words shared
// with the Linux program.

#include <string>
#include <vector>

namespace tarvik::win32 {

enum class Request { Play, Help, Version, Statistics, Error };

struct CommandLine {
    Request request = Request::Play;
    std::string text;  // what to print: the usage, the version or the fault
};

// `arguments` without the program's own name.
CommandLine parseCommandLine(const std::vector<std::string> &arguments);

}  // namespace tarvik::win32
