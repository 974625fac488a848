#pragma once
// The whole domain: every valid number, ascending, which is the order of a fresh pool.

#include "engine/candidate.h"

#include <QtCore/QtGlobal>

#include <cstddef>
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

// The draw that picks `value` from a fresh, ascending pool of 4536.
inline double drawOf(int value)
{
    const auto &all = allValidNumbers();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].value() == value)
            return (static_cast<double>(i) + 0.5) / engine::kNumberCount;
    }
    qFatal("%d is not a valid number", value);
}

}  // namespace tarvik::testing
