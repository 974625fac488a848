#pragma once
// Which language the player gets: the desktop's preferences, matched against the
// compiled-in translations, whole tag first, then the language alone, then English.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::board {

struct Language;

// Reads one environment variable; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The languages a POSIX desktop asks for, in gettext's order: LANGUAGE (a list
// separated by ':') unless the messages' locale is C or POSIX, else the first set of
// LC_ALL, LC_MESSAGES and LANG. Empty for the C locale. A locale that is not
// installed counts as what it names: the translations need none.
std::vector<std::string> preferredLanguages(const Environment &environment);

// The compiled-in language the first of `preferred` that any matches stands for;
// null for English. Tags come as "de_AT.UTF-8@euro" or, from Windows, "de-AT".
const Language *chooseLanguage(std::span<const std::string> preferred);

// From now on every text of the catalogue is in `language` (null: English).
void useLanguage(const Language *language);
const Language *currentLanguage();

// The compiled-in language named exactly `code`, or null.
const Language *findLanguage(std::string_view code);

// Picks the language from this process's environment and uses it (POSIX systems).
void useLanguageOfEnvironment();

}  // namespace tarvik::board
