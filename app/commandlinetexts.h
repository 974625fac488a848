#pragma once
// The command line's own words, the same for the Linux and the Windows programs.

namespace tarvik::app::texts {

inline constexpr const char *kProgram = TARVIK_PROGRAM;
inline constexpr const char *kVersion = TARVIK_VERSION;
inline constexpr const char *kDescription =
    "Tarvik, a code-breaking game: find the computer's secret four-digit number\n"
    "before it finds yours. The rules are under Help in the game's menu bar.";
inline constexpr const char *kHelpOption = "Show this help and quit.";
inline constexpr const char *kVersionOption = "Show the program's name and version and quit.";

}  // namespace tarvik::app::texts
