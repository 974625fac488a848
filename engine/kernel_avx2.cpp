// The vector kernels built for the avx2 instruction set (flags in engine/CMakeLists.txt).
#define TARVIK_KERNEL_NS avx2
#define TARVIK_KERNEL_BITS 256
#include "engine/kernel_impl.h"
