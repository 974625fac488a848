# Cross-compiling the Windows program with Debian's MinGW-w64 (64-bit, POSIX threads,
# so std::thread works in the engine's tools):
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(tarvik_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tarvik_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tarvik_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${tarvik_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${tarvik_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
