# Runs `enginetool selfplay` natively and the browser build's under node with the same
# seed, and compares what they print, but for the time taken.
#   cmake -DLINUX_TOOL=path -DWEB_TOOL=path.js -DNODE=path -P check_selfplay_node.cmake
set(args selfplay --seed 20261225 --secrets 300 --trace)
execute_process(COMMAND ${LINUX_TOOL} ${args} OUTPUT_VARIABLE linux RESULT_VARIABLE linux_rc)
# node 18 and later fetch the wasm with their own fetch unless told not to, which fails
# on a file path.
execute_process(COMMAND ${NODE} --no-experimental-fetch ${WEB_TOOL} ${args} OUTPUT_VARIABLE web RESULT_VARIABLE web_rc)
if(NOT linux_rc EQUAL 0 OR NOT web_rc EQUAL 0)
  message(FATAL_ERROR "enginetool exited with ${linux_rc} natively, ${web_rc} under node")
endif()
foreach(side linux web)
  string(REGEX REPLACE "(^|\n)seconds [^\n]*" "" ${side} "${${side}}")
endforeach()
if(linux STREQUAL "")
  message(FATAL_ERROR "enginetool printed nothing")
endif()
if(NOT linux STREQUAL web)
  message(FATAL_ERROR "self-play differs under node:\n--- native\n${linux}\n--- WebAssembly\n${web}")
endif()
string(LENGTH "${linux}" length)
message(STATUS "the same ${length} characters of self-play natively and under node")
