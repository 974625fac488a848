/*
 * Turns a game record into one line of JSON and back, and makes ids and UTC times for it. Writing
 * builds an ordered JSON object. Reading runs the library's event parser over LineFields, which
 * gathers values and a flag for each field; decodeLine then judges the format version first and
 * the other fields after it, and fills the record. A field missing or out of range makes the line
 * unreadable, while a higher format number makes it newer.
 */
#include "stats/record.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <limits>
#include <random>

namespace tarvik::stats {

namespace {

using Json = nlohmann::json;

// Indexed by the number of the Ending value, in both directions: Won is 1 and "won" is at index 1.
// A change in the order of either list must be made in both, or old lines change their meaning.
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

// Accepts exactly the 20-character form that utcText writes, and sets the result only on success.
// The length is checked first because the fixed positions are read without further bounds checks.
bool parseUtc(std::string_view text, std::chrono::sys_seconds &out)
{
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':'
        || text[19] != 'Z')
        return false;
    // Reads a fixed run of digits: "18" gives 1, then 1 * 10 + 8 = 18. Signs and spaces are
    // refused.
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
    // The calendar check refuses dates such as 30 February. Second 60, a leap second, is let
    // through and rolls over: 23:59:60 becomes 00:00:00 of the next day.
    if (!date.ok() || h > 23 || mi > 59 || s > 60)
        return false;
    out = std::chrono::sys_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
    return true;
}

}  // namespace

std::string utcText(std::chrono::sys_seconds time)
{
    // Rounding down, not towards zero, keeps the time of day from going negative for times before
    // 1970.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{time - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

// The ending must be one of the five enum values, since it indexes the name table. The result
// stays on one line: no indentation is asked for, and JSON escapes a line break inside a text.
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

namespace {

// The fields of one line as the parser meets them; a field of the wrong kind leaves
// its flag down, so the line is unreadable. Only the top level counts.
struct LineFields {
    enum class Field {
        Other,
        Format,
        Id,
        Start,
        Duration,
        Ending,
        Rounds,
        PlayerFound,
        ComputerFound,
        Deduced,
        Version
    };

    // Counts open objects and arrays; the record's own fields are at depth 1. In {"id":{"id":"x"}}
    // the inner object clears the id flag and raises the depth to 2, so the inner key and text are
    // passed over.
    int depth = 0;
    bool isObject = false;
    Field field = Field::Other;
    // A flag is up only while the last value seen for its key was acceptable. When a key is
    // repeated, the later value decides, even if it is a bad one.
    bool hasFormat = false, hasId = false, hasStart = false, hasDuration = false, hasEnding = false, hasRounds = false,
         hasPlayer = false, hasComputer = false, hasDeduced = false, hasVersion = false;
    std::int64_t format = 0, duration = 0, rounds = 0, player = 0, computer = 0;
    bool deduced = false;
    std::string id, start, ending, version;

    void clear(Field f)
    {
        switch (f) {
        case Field::Format:
            hasFormat = false;
            break;
        case Field::Id:
            hasId = false;
            break;
        case Field::Start:
            hasStart = false;
            break;
        case Field::Duration:
            hasDuration = false;
            break;
        case Field::Ending:
            hasEnding = false;
            break;
        case Field::Rounds:
            hasRounds = false;
            break;
        case Field::PlayerFound:
            hasPlayer = false;
            break;
        case Field::ComputerFound:
            hasComputer = false;
            break;
        case Field::Deduced:
            hasDeduced = false;
            break;
        case Field::Version:
            hasVersion = false;
            break;
        case Field::Other:
            break;
        }
    }
    // A value at the top level of the wrong kind.
    bool wrongKind()
    {
        // The parse goes on after a bad value. Returning false would end it, and a line of a newer
        // format with a changed field would then count as unreadable instead of newer.
        if (depth == 1)
            clear(field);
        return true;
    }
    bool integer(std::int64_t v)
    {
        if (depth != 1)
            return true;
        switch (field) {
        case Field::Format:
            format = v, hasFormat = true;
            break;
        case Field::Duration:
            duration = v, hasDuration = v >= 0;
            break;
        case Field::Rounds:
            // The upper limit keeps the later conversion to int exact. A value of 1000001 leaves
            // the flag down, and so does -1.
            rounds = v, hasRounds = v >= 0 && v <= 1'000'000;
            break;
        case Field::PlayerFound:
            // Zero is refused here, because "never found" is written as null; null() turns that
            // back into 0.
            player = v, hasPlayer = v >= 1 && v <= 1'000'000;
            break;
        case Field::ComputerFound:
            computer = v, hasComputer = v >= 1 && v <= 1'000'000;
            break;
        default:
            clear(field);
            break;
        }
        return true;
    }

    // The SAX interface of the JSON library.
    bool null()
    {
        if (depth == 1 && field == Field::PlayerFound)
            player = 0, hasPlayer = true;
        else if (depth == 1 && field == Field::ComputerFound)
            computer = 0, hasComputer = true;
        else
            wrongKind();
        return true;
    }
    bool boolean(bool v)
    {
        if (depth == 1 && field == Field::Deduced)
            deduced = v, hasDeduced = true;
        else
            wrongKind();
        return true;
    }
    bool number_integer(std::int64_t v) { return integer(v); }
    bool number_unsigned(std::uint64_t v)
    {
        // The library reports non-negative whole numbers here and negative ones through
        // number_integer. A value too large for the signed type is treated as the wrong kind
        // before the conversion could wrap it.
        return v > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? wrongKind() : integer(std::int64_t(v));
    }
    bool number_float(double, const std::string &) { return wrongKind(); }
    bool string(std::string &v)
    {
        if (depth != 1)
            return true;
        switch (field) {
        case Field::Id:
            id = v, hasId = true;
            break;
        case Field::Start:
            start = v, hasStart = true;
            break;
        case Field::Ending:
            ending = v, hasEnding = true;
            break;
        case Field::Version:
            version = v, hasVersion = true;
            break;
        default:
            clear(field);
            break;
        }
        return true;
    }
    bool binary(std::vector<std::uint8_t> &) { return wrongKind(); }
    bool start_object(std::size_t)
    {
        // Only the outermost value can set isObject, so [{"format":1}] is not taken for a record.
        if (depth == 0)
            isObject = true;
        else
            wrongKind();
        ++depth;
        return true;
    }
    bool end_object()
    {
        --depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        wrongKind();
        ++depth;
        return true;
    }
    bool end_array()
    {
        --depth;
        return true;
    }
    bool key(std::string &name)
    {
        if (depth != 1)
            return true;
        static constexpr std::pair<std::string_view, Field> kKeys[] = {
            {"format", Field::Format},
            {"id", Field::Id},
            {"start", Field::Start},
            {"duration_ms", Field::Duration},
            {"ending", Field::Ending},
            {"rounds", Field::Rounds},
            {"player_found_on", Field::PlayerFound},
            {"computer_found_on", Field::ComputerFound},
            {"computer_deduced", Field::Deduced},
            {"version", Field::Version},
        };
        // An unknown key must reset the field, or its value would be stored under the key before
        // it.
        field = Field::Other;
        for (const auto &[text, f] : kKeys) {
            if (text == name) {
                field = f;
                break;
            }
        }
        return true;
    }
    // Returning false makes sax_parse report failure, so broken JSON ends up as an unreadable
    // line.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }
};

}  // namespace

DecodedLine decodeLine(std::string_view line)
{
    // Read event by event, with no document built: the whole file is read whenever
    // the statistics are shown.
    DecodedLine decoded;
    LineFields f;
    if (!Json::sax_parse(line.begin(), line.end(), &f) || !f.isObject || !f.hasFormat || f.format < 1)
        return decoded;
    // Judged before the other fields are checked, as a newer format may have dropped or changed
    // them. With version 1 written here, a line with format 2 and nothing else is Newer.
    if (f.format > kFormatVersion) {
        decoded.kind = LineKind::Newer;
        return decoded;
    }
    GameRecord &game = decoded.game;
    // The start and ending are written into the record while they are checked, so the record may
    // be half filled when this returns; the kind stays Unreadable then.
    if (!f.hasId || !f.hasStart || !parseUtc(f.start, game.start) || !f.hasDuration || !f.hasEnding
        || !endingFromName(f.ending, game.ending) || !f.hasRounds || !f.hasPlayer || !f.hasComputer || !f.hasDeduced
        || !f.hasVersion)
        return decoded;
    game.id = std::move(f.id);
    game.durationMs = f.duration;
    game.rounds = int(f.rounds);
    game.playerFoundOn = int(f.player);
    game.computerFoundOn = int(f.computer);
    game.computerDeduced = f.deduced;
    game.version = std::move(f.version);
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
    // Clears the four version bits and sets them to 4: a third group of 1234 becomes 4234.
    const std::uint64_t high = (generator() & ~std::uint64_t(0xF000)) | 0x4000;  // version 4
    // Sets the top two bits to binary 10, so the fourth group starts with 8, 9, a or b: ff12
    // becomes bf12.
    const std::uint64_t low = (generator() & ~(std::uint64_t(3) << 62)) | (std::uint64_t(2) << 62);
    char text[40];
    // The two numbers are cut into 32, 16 and 16 bits, then 16 and 48 bits. With the dashes that
    // is 36 characters, which fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32), unsigned(high >> 16) & 0xFFFF,
                  unsigned(high) & 0xFFFF, unsigned(low >> 48), (unsigned long long)(low & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace tarvik::stats
