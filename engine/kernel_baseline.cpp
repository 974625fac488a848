// The vector kernels built for the baseline instruction set (flags in engine/CMakeLists.txt).
#define TARVIK_KERNEL_NS baseline
#define TARVIK_KERNEL_BITS 64
#include "engine/kernel_impl.h"
