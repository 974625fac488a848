#include "stats/record.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <limits>
#include <random>

namespace tarvik::stats {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 5> kEndingNames = {"lost", "won", "draw", "inconsistent", "abandoned"};

bool endingFromName(std::string_view name, Ending &ending)
{
    for (std::size_t i = 0; i < kEndingNames.size(); ++i) {
        if (kEndingNames[i] == name) {
            ending = Ending(i);
            return true;
        }
    }
    return false;
}

// A guess number or 0 for none: null in the file.
Json guessOrNull(int guess)
{
    return guess > 0 ? Json(guess) : Json(nullptr);
}

bool readCount(const Json &object, const char *key, int &out, bool nullAllowed)
{
    const auto it = object.find(key);
    if (it == object.end())
        return false;
    if (nullAllowed && it->is_null()) {
        out = 0;
        return true;
    }
    if (!it->is_number_integer())
        return false;
    const auto value = it->get<std::int64_t>();
    if (value < (nullAllowed ? 1 : 0) || value > 1'000'000)
        return false;
    out = int(value);
    return true;
}

bool readText(const Json &object, const char *key, std::string &out)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}

bool parseUtc(std::string_view text, std::chrono::sys_seconds &out)
{
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':'
        || text[19] != 'Z')
        return false;
    auto number = [&](std::size_t at, std::size_t length, int &value) {
        value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi)
        || !number(17, 2, s))
        return false;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{unsigned(mo)},
                                           std::chrono::day{unsigned(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 60)
        return false;
    out = std::chrono::sys_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
    return true;
}

}  // namespace

std::string utcText(std::chrono::sys_seconds time)
{
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{time - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

std::string encodeLine(const GameRecord &game)
{
    // Keys in a fixed order, so that a line reads the same every time.
    nlohmann::ordered_json line;
    line["format"] = kFormatVersion;
    line["id"] = game.id;
    line["start"] = utcText(game.start);
    line["duration_ms"] = game.durationMs;
    line["ending"] = kEndingNames[std::size_t(game.ending)];
    line["rounds"] = game.rounds;
    line["player_found_on"] = guessOrNull(game.playerFoundOn);
    line["computer_found_on"] = guessOrNull(game.computerFoundOn);
    line["computer_deduced"] = game.computerDeduced;
    line["version"] = game.version;
    // Invalid UTF-8 in a text is replaced, never thrown about.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

DecodedLine decodeLine(std::string_view line)
{
    DecodedLine decoded;
    const Json object = Json::parse(line.begin(), line.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return decoded;
    const auto format = object.find("format");
    if (format == object.end() || !format->is_number_integer() || format->get<std::int64_t>() < 1)
        return decoded;
    if (format->get<std::int64_t>() > kFormatVersion) {
        decoded.kind = LineKind::Newer;
        return decoded;
    }

    GameRecord &game = decoded.game;
    std::string start, ending;
    const auto duration = object.find("duration_ms");
    const auto deduced = object.find("computer_deduced");
    if (!readText(object, "id", game.id) || !readText(object, "start", start) || !parseUtc(start, game.start)
        || duration == object.end() || !duration->is_number_integer() || !readText(object, "ending", ending)
        || !endingFromName(ending, game.ending) || !readCount(object, "rounds", game.rounds, false)
        || !readCount(object, "player_found_on", game.playerFoundOn, true)
        || !readCount(object, "computer_found_on", game.computerFoundOn, true) || deduced == object.end()
        || !deduced->is_boolean() || !readText(object, "version", game.version))
        return decoded;
    game.durationMs = duration->get<std::int64_t>();
    if (game.durationMs < 0)
        return decoded;
    game.computerDeduced = deduced->get<bool>();
    decoded.kind = LineKind::Game;
    return decoded;
}

std::string newGameId()
{
    // The clock is mixed in: a random device may be a fixed sequence on some systems.
    std::random_device device;
    std::seed_seq seed{device(),
                       device(),
                       device(),
                       device(),
                       unsigned(std::chrono::system_clock::now().time_since_epoch().count()),
                       unsigned(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::mt19937_64 generator(seed);
    const std::uint64_t high = (generator() & ~std::uint64_t(0xF000)) | 0x4000;  // version 4
    const std::uint64_t low = (generator() & ~(std::uint64_t(3) << 62)) | (std::uint64_t(2) << 62);
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32), unsigned(high >> 16) & 0xFFFF,
                  unsigned(high) & 0xFFFF, unsigned(low >> 48), (unsigned long long)(low & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace tarvik::stats
