# Each layer sees its own headers and those of the layers it links, never those of a
# layer above it. Includes name the layer ("engine/candidate.h"), so each layer gets
# an include root of its own in the build folder, holding a link to its folder alone:
# an include against the grain names a file that is not on the path, and fails.
#   tarvik_layer(TARGET target [FOLDER folder] [PUBLIC_HEADERS header...])
# The folder is the target's name by default. With PUBLIC_HEADERS, the layers above see
# only those headers of the folder; the rest are the layer's own, and the target
# <target>_internals opens them to the layer's own tests and tools.
function(tarvik_layer)
  cmake_parse_arguments(L "" "TARGET;FOLDER" "PUBLIC_HEADERS" ${ARGN})
  if(NOT L_FOLDER)
    set(L_FOLDER ${L_TARGET})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${L_FOLDER})
  if(L_PUBLIC_HEADERS)
    set(root ${PROJECT_BINARY_DIR}/include/${L_FOLDER}-public)
    file(MAKE_DIRECTORY ${root}/${L_FOLDER})
    foreach(header IN LISTS L_PUBLIC_HEADERS)
      if(NOT EXISTS ${root}/${L_FOLDER}/${header})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${L_FOLDER}/${header} ${root}/${L_FOLDER}/${header} SYMBOLIC)
      endif()
    endforeach()
    set(internal ${PROJECT_BINARY_DIR}/include/${L_FOLDER}-internal)
    file(MAKE_DIRECTORY ${internal})
    if(NOT EXISTS ${internal}/${L_FOLDER})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${L_FOLDER} ${internal}/${L_FOLDER} SYMBOLIC)
    endif()
    add_library(${L_TARGET}_internals INTERFACE)
    target_include_directories(${L_TARGET}_internals INTERFACE ${internal})
    target_compile_options(${L_TARGET}_internals INTERFACE -fmacro-prefix-map=${internal}/=)
    target_link_libraries(${L_TARGET} PRIVATE ${L_TARGET}_internals)
  else()
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${L_FOLDER})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${L_FOLDER} ${root}/${L_FOLDER} SYMBOLIC)
    endif()
  endif()
  target_include_directories(${L_TARGET} PUBLIC ${root})
  # __FILE__ in a header names it from the source folder, as it does in a source file,
  # so the program carries no path of the build folder either.
  target_compile_options(${L_TARGET} PUBLIC -fmacro-prefix-map=${root}/=)
endfunction()
