#include "engine/symmetry.h"

#include "engine/check.h"
#include "engine/kernel.h"

namespace tarvik::engine::detail {

HistoryClass canonicalOf(const Candidate *guesses, const SignCode *answers, int answered)
{
    TARVIK_CHECK(answered >= 1 && answered <= kMostClassAnswers, "a class key holds up to four answered guesses");
    // The six orders of the last three positions.
    static constexpr std::int8_t kOrders[6][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3},
                                                  {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1}};
    // For one order the least relabelling numbers the non-zero digits by their first
    // appearance, guess by guess and position by position: the first new digit can get
    // no label below 1, the next none below 2, and a digit seen before keeps its label.
    // The least of the six is the least member of the class, since the class is the set
    // of every order with every relabelling.
    std::uint64_t least = ~std::uint64_t{0};
    HistoryClass out;
    for (const auto &order : kOrders) {
        std::array<std::int8_t, 10> label;
        label.fill(-1);
        label[0] = 0;
        std::int8_t next = 1;
        std::uint64_t packed = 0;
        for (int k = 0; k < answered; ++k)
            for (int j = 0; j < 4; ++j) {
                const int d = guesses[k].digits[order[j]];
                if (label[d] < 0)
                    label[d] = next++;
                packed = packed << 4 | static_cast<std::uint64_t>(label[d]);
            }
        if (packed < least) {
            least = packed;
            for (int j = 0; j < 4; ++j)
                out.toClass.position[j] = order[j];
            out.toClass.label = label;
            // The digits no guess uses take the labels left, in order: any completion
            // maps the history the same way.
            for (int d = 1; d <= 9; ++d)
                if (out.toClass.label[d] < 0)
                    out.toClass.label[d] = next++;
        }
    }
    for (int d = 0; d <= 9; ++d)
        out.toClass.digit[out.toClass.label[d]] = static_cast<std::int8_t>(d);
    // No digit is 15, so the packed digits never reach the start value.
    out.key.digits = least;
    std::uint32_t rows = 0;
    for (int k = 0; k < answered; ++k) {
        const int row = answers[k] >= 0 && answers[k] < kFullHit ? kRowOfCode[answers[k]] : -1;
        TARVIK_CHECK(row >= 0, "an answered guess has an answer of the table");
        rows |= static_cast<std::uint32_t>(row) << (4 * k);
    }
    out.key.answers = rows | static_cast<std::uint32_t>(answered) << 16;
    return out;
}

}  // namespace tarvik::engine::detail
