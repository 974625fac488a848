# Runs the real program with no display and no platform chosen (as over SSH): help,
# version and refusals must come without one; Qt's own options must still reach Qt.
#   cmake -DPROGRAM=path -DVERSION=x.y.z -P check_program.cmake

function(run)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${PROGRAM} ${ARGN}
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

# Playing: with -platform offscreen the game runs (and is stopped by the time-out) although
# there is no display. A platform Qt does not have makes it stop at once, which shows that
# the option does reach Qt.
run(-platform offscreen -style fusion -reverse)
if(NOT rc MATCHES "timeout")
  report("expected the game to run until stopped" -platform offscreen -style fusion -reverse)
endif()
run(-platform nosuch)
if(rc MATCHES "timeout" OR rc EQUAL 0 OR NOT err MATCHES "nosuch")
  report("expected Qt to refuse the platform" -platform nosuch)
endif()
