#pragma once
// Invariant checks that stay on in release builds. A broken invariant is a fault in the
// program: going on with a clamped index or a guessed count would only hide it from the
// whole-domain checks and the sanitizers, so the program stops and says where.

namespace tarvik::engine::detail {

[[noreturn]] void checkFailed(const char *condition, const char *message, const char *file, int line);

}  // namespace tarvik::engine::detail

// TARVIK_CHECK(condition, "what must hold"): prints the message, the condition and the
// place to standard error and aborts when the condition is false.
#define TARVIK_CHECK(condition, message)                                                                               \
    ((condition) ? static_cast<void>(0)                                                                                \
                 : ::tarvik::engine::detail::checkFailed(#condition, message, __FILE__, __LINE__))
