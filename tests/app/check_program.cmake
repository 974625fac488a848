# Runs the real program with no display and no platform chosen (as over SSH): help,
# version and refusals must come without one; Qt's own options must still reach Qt.
# Variables set in extra_env (NAME=VALUE ...) go to the program's environment.
#   cmake -DPROGRAM=path -DVERSION=x.y.z -P check_program.cmake

function(run)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=QT_SCALE_FACTOR ${extra_env} ${PROGRAM} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 5)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(report what)
  message(FATAL_ERROR "tarvik ${ARGN}: ${what}\nexit: ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endfunction()

function(expect_help)
  run(${ARGN})
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "^Usage: [^\n]*tarvik \\[options\\]\n"
     OR NOT out MATCHES "-h, --help" OR NOT out MATCHES "-v, --version" OR NOT out MATCHES "Help")
    report("expected the usage on standard output and exit 0" ${ARGN})
  endif()
  # Qt's options are accepted but not listed as the game's own.
  if(out MATCHES "platform <")
    report("the usage lists Qt's options" ${ARGN})
  endif()
endfunction()

function(expect_version)
  run(${ARGN})
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out STREQUAL "tarvik ${VERSION}\n")
    report("expected 'tarvik ${VERSION}' and exit 0" ${ARGN})
  endif()
endfunction()

# One line naming the fault, with the hint; nothing on standard output; exit 2.
function(expect_refused named)
  run(${ARGN})
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^tarvik: [^\n]*'${named}'[^\n]*--help[^\n]*\n$")
    report("expected one line naming '${named}' with a hint to --help, and exit 2" ${ARGN})
  endif()
endfunction()

expect_help(--help)
expect_help(-h)
expect_help(-platform offscreen --help)
expect_version(--version)
expect_version(-v)
expect_version(--version --style=fusion)
expect_refused(nosuch --nosuch)
expect_refused(x -x)
expect_refused(platformx -platformx offscreen)
expect_refused(game.txt game.txt)
expect_refused(-platform --version -platform)

# --statistics prints the figures of the file at the platform's place, without a display;
# a line it cannot read is left out and counted. A file it cannot read at all is named
# on standard error, with exit 1.
set(data ${CMAKE_CURRENT_BINARY_DIR}/statistics-data)
file(REMOVE_RECURSE ${data})
set(line "{\"format\":1,\"id\":\"a\",\"start\":\"2027-01-01T18:05:03Z\",\"duration_ms\":60000,\"rounds\":5,\"computer_deduced\":false,\"version\":\"1.0.0\",")
file(WRITE ${data}/tarvik/statistics.jsonl
  "${line}\"ending\":\"lost\",\"player_found_on\":null,\"computer_found_on\":5}\n"
  "${line}\"ending\":\"won\",\"player_found_on\":5,\"computer_found_on\":null}\n"
  "not a game\n"
  "${line}\"ending\":\"won\",\"player_found_on\":3,\"computer_found_on\":null}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        XDG_DATA_HOME=${data} ${PROGRAM} --statistics
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 5)
foreach(expected "Games played: 3\n" "Won: 2 \\(67%\\)\n" "Lost: 1 \\(33%\\)\n" "Current streak: 2 wins\n"
                 "on average: 4.0\n" "on average: 5.0\n" "\n      5      1      1\n" "left out: 1\n")
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "${expected}")
    report("expected the statistics with '${expected}' and exit 0" --statistics)
  endif()
endforeach()
file(REMOVE ${data}/tarvik/statistics.jsonl)
file(MAKE_DIRECTORY ${data}/tarvik/statistics.jsonl)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY XDG_DATA_HOME=${data} ${PROGRAM} --statistics
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 5)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^Cannot read [^\n]*statistics.jsonl: ")
  report("expected the file it cannot read named on standard error, and exit 1" --statistics)
endif()
file(REMOVE_RECURSE ${data})

# Playing: with -platform offscreen the game runs (and is stopped by the time-out) although
# there is no display. A platform Qt does not have makes it stop at once, which shows that
# the option does reach Qt.
run(-platform offscreen -style fusion -reverse)
if(NOT rc MATCHES "timeout")
  report("expected the game to run until stopped" -platform offscreen -style fusion -reverse)
endif()
run(-platform nosuch)
if(NOT rc EQUAL 1 OR NOT err MATCHES "^tarvik: [^\n]*nosuch[^\n]*\n$")
  report("expected Qt to refuse the platform" -platform nosuch)
endif()

# A scale factor the game cannot be shown at is refused in one line naming it and the
# range, exit 2, before any window (offscreen, a window would run until stopped).
foreach(factor 0 nan -1 0.0001 1e308 abc)
  set(extra_env QT_SCALE_FACTOR=${factor})
  run(-platform offscreen)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^QT_SCALE_FACTOR: '${factor}' [^\n]*0[.]5 to 5[^\n]*\n$")
    report("expected one line naming QT_SCALE_FACTOR=${factor} and the range, and exit 2" -platform offscreen)
  endif()
endforeach()
set(extra_env QT_SCALE_FACTOR=1.5)
run(-platform offscreen)
if(NOT rc MATCHES "timeout")
  report("expected the game to run at QT_SCALE_FACTOR=1.5" -platform offscreen)
endif()

# No display to open: one line and a plain exit 1, not an abort.
set(extra_env QT_QPA_PLATFORM=xcb)
run()
if(NOT rc EQUAL 1 OR NOT err STREQUAL "tarvik: no display to show the game on (DISPLAY is not set)\n")
  report("expected one line on the missing display and exit 1" "(no DISPLAY)")
endif()
set(extra_env QT_QPA_PLATFORM=xcb DISPLAY=:1999)
run()
if(NOT rc EQUAL 1 OR NOT err STREQUAL "tarvik: cannot open the display ':1999'\n")
  report("expected one line naming the display and exit 1" "(DISPLAY=:1999)")
endif()
