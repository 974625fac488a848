#pragma once
// The one choice a program makes for the engine as it starts, in its main and before it
// opens any window: which of the engine's kernels (its inner loops, built once per
// instruction set) every engine of the process runs. All kernels give the same results.

#include <optional>
#include <string>

namespace tarvik::engine {

// Uses the kernel the environment variable TARVIK_KERNEL names or, when it is unset or
// empty, the fastest this processor has. A name that is unknown, or a kernel this
// processor lacks, changes nothing and gives the one line the program prints on
// standard error before it exits with code 2.
std::optional<std::string> chooseKernel();

}  // namespace tarvik::engine
