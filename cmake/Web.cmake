# The browser build: the engine, the game flow, the board and the page's front end in
# web/, compiled to WebAssembly with emscripten, no Qt. Included from the top-level
# CMakeLists.txt when configured with emcmake.

include(cmake/Layers.cmake)

add_subdirectory(engine)
add_subdirectory(gameflow)
add_subdirectory(board)
add_subdirectory(web)
if(TARVIK_BUILD_BENCH)
  add_subdirectory(bench)  # the engine tool only, to compare self-play with Linux
endif()
