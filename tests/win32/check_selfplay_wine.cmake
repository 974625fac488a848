# Runs `enginetool selfplay` on Linux and the Windows build's under Wine with the same
# seed, and compares what they print, but for the time taken.
#   cmake -DLINUX_TOOL=path -DWINDOWS_TOOL=path -DWINE=path -DPREFIX=dir -P check_selfplay_wine.cmake
set(args selfplay --seed 20261225 --secrets 300 --trace)
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX})
execute_process(COMMAND ${LINUX_TOOL} ${args} OUTPUT_VARIABLE linux RESULT_VARIABLE linux_rc)
# No display: a console tool needs none, and Wine would show its set-up window on the
# player's screen.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        WINEPREFIX=${PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                        ${WINE} ${WINDOWS_TOOL} ${args}
                OUTPUT_VARIABLE windows RESULT_VARIABLE windows_rc)
get_filename_component(wine_dir ${WINE} DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} ${wine_dir}/wineserver -k)
file(REMOVE_RECURSE ${PREFIX})
if(NOT linux_rc EQUAL 0 OR NOT windows_rc EQUAL 0)
  message(FATAL_ERROR "enginetool exited with ${linux_rc} on Linux, ${windows_rc} under Wine")
endif()
foreach(side linux windows)
  string(REPLACE "\r\n" "\n" ${side} "${${side}}")
  string(REGEX REPLACE "(^|\n)seconds [^\n]*" "" ${side} "${${side}}")
endforeach()
if(linux STREQUAL "")
  message(FATAL_ERROR "enginetool printed nothing")
endif()
if(NOT linux STREQUAL windows)
  message(FATAL_ERROR "self-play differs under Wine:\n--- Linux\n${linux}\n--- Windows\n${windows}")
endif()
string(LENGTH "${linux}" length)
message(STATUS "the same ${length} characters of self-play on Linux and under Wine")
