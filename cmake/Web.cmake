# The browser build: the engine, the game flow, the statistics, the board and the page's front end in
# web/, compiled to WebAssembly with emscripten, no Qt. Included from the top-level
# CMakeLists.txt when configured with emcmake.

include(cmake/Layers.cmake)

# Debian's emscripten finds the JavaScript modules its linker runs (acorn) only through
# NODE_PATH: every link gets it, whatever the shell that started the build has set.
if(EXISTS /usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

add_subdirectory(engine)
add_subdirectory(gameflow)
add_subdirectory(stats)
add_subdirectory(board)
add_subdirectory(web)
if(TARVIK_BUILD_BENCH)
  add_subdirectory(bench)  # the engine tool only, to compare self-play with Linux
endif()
