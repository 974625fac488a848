/*
 * Picks one of the compiled-in translations and serves its texts. The environment gives a list of
 * tags, each tag expands into candidates, and the first candidate equal to a compiled code wins.
 * useLanguage then fills a table indexed by TextId, which translated() reads, so one call switches
 * all later lookups. The table holds views, so the language's texts must outlive their use here.
 */
#include "board/language.h"

#include "board/translation.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tarvik::board {

namespace {

bool isCLocale(std::string_view locale)
{
    // As glibc: "C.UTF-8" is not the C locale, LANGUAGE counts there.
    return locale.empty() || locale == "C" || locale == "POSIX";
}

// Empty parts are dropped: "de::en" gives "de" and "en". Both std::min calls serve the last part,
// where find returns npos and end + 1 would pass the end of the list.
std::vector<std::string> split(std::string_view list, char separator)
{
    std::vector<std::string> out;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(separator), list.size());
        if (end > 0)
            out.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return out;
}

bool sameTag(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// What a tag may match, best first: "de_AT@euro", "de@euro", "de".
std::vector<std::string> candidates(std::string tag)
{
    // "de_AT.UTF-8@euro" loses "@euro" first, then ".UTF-8", and yields "de_AT@euro", "de@euro",
    // "de_AT", "de"; a plain "en" yields itself alone.
    std::replace(tag.begin(), tag.end(), '-', '_');
    std::string modifier;
    if (const std::size_t at = tag.find('@'); at != std::string::npos) {
        modifier = tag.substr(at);
        tag.erase(at);
    }
    if (const std::size_t dot = tag.find('.'); dot != std::string::npos)
        tag.erase(dot);  // the character set says nothing of the language
    const std::string language = tag.substr(0, tag.find('_'));
    std::vector<std::string> out{tag + modifier};
    if (!modifier.empty() && language != tag)
        out.push_back(language + modifier);
    if (!modifier.empty())
        out.push_back(tag);
    if (language != tag)
        out.push_back(language);
    return out;
}

const Language *current = nullptr;
std::array<std::string_view, std::size_t(TextId::Count)> currentTexts{};

}  // namespace

std::vector<std::string> preferredLanguages(const Environment &environment)
{
    auto value = [&](std::string_view name) { return environment(name).value_or(std::string()); };
    std::string locale = value("LC_ALL");
    if (locale.empty())
        locale = value("LC_MESSAGES");
    if (locale.empty())
        locale = value("LANG");
    // Tested before LANGUAGE is read, so LC_ALL=C gives the untranslated texts whatever LANGUAGE
    // holds.
    if (isCLocale(locale))
        return {};
    std::vector<std::string> list = split(value("LANGUAGE"), ':');
    if (list.empty())
        list.push_back(locale);
    return list;
}

const Language *findLanguage(std::string_view code)
{
    for (const Language &language : compiledLanguages())
        if (sameTag(language.code, code))
            return &language;
    return nullptr;
}

const Language *chooseLanguage(std::span<const std::string> preferred)
{
    for (const std::string &tag : preferred) {
        for (const std::string &candidate : candidates(tag)) {
            if (const Language *language = findLanguage(candidate))
                return language;
            // English ends the search: with "en_GB" before "de" in the list, the candidate "en"
            // returns null here unless a compiled language matched first, so German, wanted less,
            // is not chosen.
            if (sameTag(candidate, "en"))
                return nullptr;  // the catalogue's own language
        }
    }
    return nullptr;
}

void useLanguage(const Language *language)
{
    current = language;
    // Cleared first, so a text the new language lacks reads as empty instead of staying in the
    // former language.
    currentTexts.fill({});
    if (language)
        for (const Translation &t : language->texts)
            currentTexts[std::size_t(t.id)] = t.text;
}

const Language *currentLanguage()
{
    return current;
}

void useLanguageOfEnvironment()
{
    const auto preferred = preferredLanguages([](std::string_view name) -> std::optional<std::string> {
        const char *value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    useLanguage(chooseLanguage(preferred));
}

std::string_view translated(TextId id)
{
    const auto index = std::size_t(id);
    return index < currentTexts.size() ? currentTexts[index] : std::string_view();
}

}  // namespace tarvik::board
