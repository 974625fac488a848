#pragma once
// The whole domain: every valid number, ascending, which is the order of a fresh pool.

#include "engine/candidate.h"

#include <vector>

namespace tarvik::testing {

inline const std::vector<engine::Candidate> &allValidNumbers()
{
    static const std::vector<engine::Candidate> numbers = [] {
        std::vector<engine::Candidate> valid;
        for (int value = 1000; value <= 9999; ++value) {
            if (const engine::Candidate c = engine::Candidate::fromValue(value); c.isValid())
                valid.push_back(c);
        }
        return valid;
    }();
    return numbers;
}

}  // namespace tarvik::testing
