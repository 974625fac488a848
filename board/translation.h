#pragma once
// The translations compiled into the program: one table a language, made at build
// time from po/<language>.po. Texts a language lacks (untranslated or fuzzy there)
// are not in its table and stay English.

#include "board/texts.h"

#include <span>
#include <string_view>

namespace tarvik::board {

struct Translation {
    TextId id;
    // An entry with plural forms holds them all, in the language's order, each
    // followed by a '\0'.
    std::string_view text;
};

struct Language {
    std::string_view code;               // as in the file's name: "de", "pt_BR", "en_XA"
    int forms;                           // its number of plural forms
    int (*pluralForm)(unsigned long n);  // 0 .. forms - 1, by its Plural-Forms rule
    std::span<const Translation> texts;
};

// Every compiled-in language, English excepted (the catalogue itself).
std::span<const Language> compiledLanguages();

}  // namespace tarvik::board

namespace tarvik::board {

// The text of `id` in the language in use (all its plural forms, as above), or an
// empty view when that is English or the language lacks it.
std::string_view translated(TextId id);

}  // namespace tarvik::board
