// The vector kernels built for the avx512 instruction set (flags in engine/CMakeLists.txt).
#define TARVIK_KERNEL_NS avx512
#define TARVIK_KERNEL_BITS 512
#include "engine/kernel_impl.h"
