# The Windows build: the engine, the game flow, the board and the native front end in
# win32/, with no Qt. Included from the top-level CMakeLists.txt when cross-compiling
# with cmake/mingw-w64.cmake.

# Debian's ELF hardening flags mean nothing to the PE linker; the program is linked
# statically, so it needs no DLL that Windows lacks.
add_link_options(-static)
# GCC does not align the stack to 32 bytes on 64-bit Windows, so a spilled AVX register
# must never be moved with an aligned instruction (the kernels chosen at run time).
add_compile_options(-Wa,-muse-unaligned-vector-move)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

include(cmake/Layers.cmake)

add_subdirectory(engine)
add_subdirectory(gameflow)
add_subdirectory(stats)
add_subdirectory(board)
add_subdirectory(win32)
if(TARVIK_BUILD_BENCH)
  add_subdirectory(bench)  # the engine tool only, to compare self-play with Linux
endif()
if(TARVIK_BUILD_TESTS)
  add_subdirectory(tests/win32/probe)
  add_subdirectory(tests/stats/storetool)  # the store's checks, run under Wine
endif()
