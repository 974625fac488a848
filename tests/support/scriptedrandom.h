#pragma once
// A random source that hands out a script of draws, so a test decides every draw.

#include "engine/random.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

namespace tarvik::testing {

// Hands out the script in order, then 0.0 for every draw beyond it (counted as
// an overrun); with no script at all every draw is 0.0.
class ScriptedRandom final : public engine::RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values) : script(values) {}
    explicit ScriptedRandom(const std::vector<double> &values) : script(values.begin(), values.end()) {}

    void reseed() override
    {
        ++reseeds;
        if (onReseed)
            onReseed();
    }
    double next() override
    {
        ++draws;
        if (script.empty()) {
            ++overruns;
            return 0.0;
        }
        const double u = script.front();
        script.pop_front();
        return u;
    }
    int remaining() const { return static_cast<int>(script.size()); }

    std::deque<double> script;       // the draws still to come
    std::function<void()> onReseed;  // run at every reseed, after counting it
    int draws = 0;
    int overruns = 0;
    int reseeds = 0;
};

}  // namespace tarvik::testing
