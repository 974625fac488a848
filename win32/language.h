#pragma once
// The languages the Windows user prefers for programs, best first ("de-DE", "fr-FR").

#include <string>
#include <vector>

namespace tarvik::win32 {

std::vector<std::string> preferredLanguages();

}  // namespace tarvik::win32
