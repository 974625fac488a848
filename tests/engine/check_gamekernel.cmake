# Starts the game with kernels it cannot use and checks that it stops at once.
#   cmake -DGAME=path -P check_gamekernel.cmake
foreach(bad bogus AVX2 " ")
  # No display at all: the refusal must come before the window system is asked.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          QT_QPA_PLATFORM=xcb "TARVIK_KERNEL=${bad}" ${GAME}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^TARVIK_KERNEL: [^\n]*plain, baseline, avx2, avx512[^\n]*\n$")
    message(FATAL_ERROR "TARVIK_KERNEL='${bad}' tarvik: exit ${rc}, stdout '${out}', stderr '${err}'")
  endif()
endforeach()
