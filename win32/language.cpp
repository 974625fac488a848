/*
 * Asks Windows for the size of the user's display language list, then for the list, and splits it
 * in order; if either call fails the result is empty.
 */
#include "win32/language.h"

#include "win32/looks.h"

#include <windows.h>

namespace tarvik::win32 {

std::vector<std::string> preferredLanguages()
{
    ULONG count = 0, size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return {};
    // Names end in '\0', the list in one more.
    std::vector<std::string> out;
    // With de-DE and en-US, start goes 0, 6, 12 and stops at the closing '\0'.
    for (std::size_t start = 0; start < names.size() && names[start] != L'\0';) {
        const std::size_t end = names.find(L'\0', start);
        out.push_back(narrow(std::wstring_view(names).substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

}  // namespace tarvik::win32
