#pragma once
// Seeds of the randomised tests. Every seeded test takes its seed from here and
// prints it, so that any failure can be replayed with TARVIK_TEST_SEED=N.

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <cstdint>
#include <random>

namespace tarvik::testing {

// A whole number from the environment, or `fallback` when the variable is unset
// or empty; anything but digits stops the test rather than being ignored.
inline std::uint64_t environmentNumber(const char *name, std::uint64_t fallback)
{
    const QByteArray text = qgetenv(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok)
        qFatal("%s=%s is not a whole number", name, text.constData());
    return value;
}

// TARVIK_TEST_SEED, or a fresh random seed; printed either way. 32 bits, so that
// it seeds std::mt19937 as it is.
inline std::uint32_t testSeed()
{
    const std::uint64_t value = environmentNumber("TARVIK_TEST_SEED", std::random_device{}());
    if (value > UINT32_MAX)
        qFatal("TARVIK_TEST_SEED=%llu is above 32 bits", static_cast<unsigned long long>(value));
    const auto seed = static_cast<std::uint32_t>(value);
    qInfo("seed %u (TARVIK_TEST_SEED=%u replays it)", seed, seed);
    return seed;
}

}  // namespace tarvik::testing
