# Each layer sees its own headers and those of the layers it links, never those of a
# layer above it. Includes name the layer ("engine/candidate.h"), so each layer gets
# an include root of its own in the build folder, holding a link to its folder alone:
# an include against the grain names a file that is not on the path, and fails.
#   tarvik_layer(TARGET target [FOLDER folder])   (the folder is the target's name by default)
function(tarvik_layer)
  cmake_parse_arguments(L "" "TARGET;FOLDER" "" ${ARGN})
  if(NOT L_FOLDER)
    set(L_FOLDER ${L_TARGET})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${L_FOLDER})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${L_FOLDER})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${L_FOLDER} ${root}/${L_FOLDER} SYMBOLIC)
  endif()
  target_include_directories(${L_TARGET} PUBLIC ${root})
  # __FILE__ in a header names it from the source folder, as it does in a source file,
  # so the program carries no path of the build folder either.
  target_compile_options(${L_TARGET} PUBLIC -fmacro-prefix-map=${root}/=)
endfunction()
