# Fails when a C++ file of the tree is not laid out as .clang-format says, naming the
# files; `clang-format -i FILE` lays one out.
# Links are not followed: a build folder may hold one to the whole file system (a Wine
# prefix's drive Z:).
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(FILTER files EXCLUDE REGEX "^(build|\\.git)/")
set(unformatted)
foreach(file IN LISTS files)
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${file}
                  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    list(APPEND unformatted ${file})
  endif()
endforeach()
if(unformatted)
  list(JOIN unformatted "\n  " report)
  message(FATAL_ERROR "Not laid out as .clang-format says:\n  ${report}")
endif()
