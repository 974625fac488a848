// Developer tool for the engine (built, never installed). Other scripts read its
// output, so the line formats below are fixed.
//
//   enginetool analyse 1234=0 5067=11
//       consistent N, then either "best S" (17 significant digits), "bestcount N",
//       "bestlist" and the best list one number a line; or "deduced N"; or "inconsistent".
//   enginetool selfplay --seed N [--secrets K] [--threads T] [--trace]
//       plays against every secret (or the first K) with honest answers and prints
//       games, mean, max, histogram (guesses:count pairs on one line) and seconds.
//       Without --threads every random choice comes from one sequence seeded with N;
//       with it each secret has its own sequence seeded from N and the secret, and the
//       games run on T threads, with the same output for every T. --trace adds a line
//       "trace" with a digest (16 hexadecimal digits) of every analysis, before seconds.
//   enginetool kernels
//       the kernels this processor runs, one a line, the one used by default last
//       (TARVIK_KERNEL picks another).
//
// Malformed arguments: one line on standard error, exit code 2, nothing on standard
// output. So too for a TARVIK_KERNEL that names no kernel this processor runs, which the
// tool refuses first, whatever the command (engine/kernelchoice.h).

#include "bench/selfplay.h"
#include "engine/codebreakerprobe.h"
#include "engine/kernel.h"
#include "engine/kernelchoice.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace tarvik::engine;
namespace detail = tarvik::engine::detail;

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Joins message parts by append (g++ 12 gives false -Wrestrict alarms on chains of +).
std::string join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}

constexpr const char *kUsage =
    "usage: enginetool analyse GUESS=ANSWER... | enginetool selfplay --seed N [--secrets K] [--threads T] [--trace]"
    " | enginetool kernels";

// A non-negative decimal without sign, leading zeros or trailing characters.
bool parseCount(std::string_view text, long long max, long long &out)
{
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0'))
        return false;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        return false;
    out = value;
    return true;
}

int analyse(const std::vector<std::string_view> &args)
{
    if (args.empty())
        throw UsageError("analyse needs at least one GUESS=ANSWER argument");
    CodebreakerProbe engine;
    const SignCodeTable codes = buildsigncodes();
    std::set<int> seen;
    for (const std::string_view arg : args) {
        const auto eq = arg.find('=');
        if (eq == std::string_view::npos)
            throw UsageError(join({"'", arg, "' is not GUESS=ANSWER"}));
        const auto guess = Candidate::parse(arg.substr(0, eq));
        if (!guess)
            throw UsageError(join(
                {"'", arg.substr(0, eq), "' is not a number of four different digits with a non-zero first digit"}));
        long long code = -1;
        const std::string_view answerText = arg.substr(eq + 1);
        bool possible = parseCount(answerText, 99, code);
        if (possible) {
            possible = false;
            for (SignCode c : codes)
                possible = possible || c == code;
        }
        if (!possible) {
            if (code == kFullHit)
                throw UsageError(join({"'", arg, "': an answer of 40 ends the game, there is nothing to analyse"}));
            throw UsageError(join({"'", answerText, "' is not a possible answer (10 * plus + minus)"}));
        }
        if (!seen.insert(guess->value()).second)
            throw UsageError(join({guess->text(), " is given twice"}));
        if (!engine.takeGuess(*guess))
            throw UsageError(join({guess->text(), " is not in the pool"}));
        engine.recordAnswer(static_cast<SignCode>(code));
        engine.advanceTurn();
    }

    const Analysis result = engine.think();
    std::string out = join({"consistent ", std::to_string(engine.consistentCount()), "\n"});
    switch (result.verdict) {
    case Verdict::Inconsistent:
        out += "inconsistent\n";
        break;
    case Verdict::Deduced:
        out += join({"deduced ", result.deduced.text(), "\n"});
        break;
    case Verdict::GoOn: {
        const auto best = engine.bestList();
        char number[64];
        std::snprintf(number, sizeof number, "%.17g", engine.bestScore());
        out += join({"best ", number, "\n", "bestcount ", std::to_string(engine.bestCount()), "\n"});
        out += "bestlist\n";
        for (const std::int16_t s : best)
            out += join({engine.poolEntry(s).text(), "\n"});
        break;
    }
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

int selfplay(const std::vector<std::string_view> &args)
{
    long long seed = -1;
    long long secrets = kNumberCount;
    long long threads = 0;
    bool haveSeed = false;
    bool haveSecrets = false;
    bool trace = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (name == "--trace") {
            if (trace)
                throw UsageError("--trace is given twice");
            trace = true;
            continue;
        }
        if (name != "--seed" && name != "--secrets" && name != "--threads")
            throw UsageError(join({"unknown selfplay argument '", name, "'"}));
        if (i + 1 >= args.size())
            throw UsageError(join({name, " needs a value"}));
        const std::string_view value = args[++i];
        if (name == "--seed") {
            if (haveSeed || !parseCount(value, static_cast<long long>(~0ull >> 1), seed))
                throw UsageError("--seed wants one non-negative integer");
            haveSeed = true;
        } else if (name == "--secrets") {
            if (haveSecrets || !parseCount(value, kNumberCount, secrets) || secrets == 0)
                throw UsageError("--secrets wants one count from 1 to 4536");
            haveSecrets = true;
        } else {
            if (threads != 0 || !parseCount(value, 1024, threads) || threads == 0)
                throw UsageError("--threads wants one count from 1 to 1024");
        }
    }
    if (!haveSeed)
        throw UsageError("selfplay needs --seed N");

    const auto start = std::chrono::steady_clock::now();
    const tarvik::bench::SelfplayResult result =
        threads == 0 ? tarvik::bench::selfplay(static_cast<std::uint64_t>(seed), static_cast<int>(secrets), trace)
                     : tarvik::bench::selfplayPerSecret(static_cast<std::uint64_t>(seed), static_cast<int>(secrets),
                                                        static_cast<int>(threads), trace);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.faults.empty())
        throw std::runtime_error(result.faults.front());

    char line[128];
    std::string out = join({"games ", std::to_string(result.games), "\n"});
    std::snprintf(line, sizeof line, "mean %.6f\n", static_cast<double>(result.totalGuesses) / result.games);
    out += line;
    out += join({"max ", std::to_string(result.maxGuesses), "\n"});
    out += "histogram";
    for (const auto &[guesses, count] : result.histogram)
        out += join({" ", std::to_string(guesses), ":", std::to_string(count)});
    out += "\n";
    if (trace) {
        std::snprintf(line, sizeof line, "trace %016llx\n", static_cast<unsigned long long>(result.trace));
        out += line;
    }
    std::snprintf(line, sizeof line, "seconds %.3f\n", seconds);
    out += line;
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (const std::optional<std::string> refusal = chooseKernel()) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 2;
    }
    try {
        const std::vector<std::string_view> args(argv + std::min(argc, 2), argv + argc);
        const std::string_view command = argc > 1 ? argv[1] : "";
        if (command == "analyse")
            return analyse(args);
        if (command == "selfplay")
            return selfplay(args);
        if (command == "kernels" && args.empty()) {
            for (const detail::Kernel k : detail::supportedKernels())
                std::printf("%s\n", detail::kernelName(k));
            return 0;
        }
        throw UsageError(kUsage);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "enginetool: %s\n", e.what());
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "enginetool: %s\n", e.what());
        return 1;
    }
}
