#include "engine/check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvik::engine::detail {

void checkFailed(const char *condition, const char *message, const char *file, int line)
{
    // The file's name alone: where the sources were built says nothing about the fault.
    const char *slash = std::strrchr(file, '/');
    std::fprintf(stderr, "tarvik: internal fault: %s (%s failed at %s:%d)\n", message, condition,
                 slash ? slash + 1 : file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace tarvik::engine::detail
