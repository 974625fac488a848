# Whole self-play runs by every kernel the processor runs must make the same games and
# the same analyses as the plain kernel; and the games of the per-secret mode must not
# depend on the number of threads.
#   cmake -DTOOL=path -DSEED=n -DTHREADS=t -P check_kernels.cmake

function(play kernel threads outvar)
  set(command ${CMAKE_COMMAND} -E env TARVIK_KERNEL=${kernel} ${TOOL} selfplay --seed ${SEED} --threads ${threads} --trace)
  execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "TARVIK_KERNEL=${kernel} enginetool selfplay --seed ${SEED} --threads ${threads}: exit ${rc}, ${err}")
  endif()
  message(STATUS "TARVIK_KERNEL=${kernel}, ${threads} threads:\n${out}")
  string(REGEX REPLACE "seconds [^\n]*\n$" "" out "${out}")
  if(NOT out MATCHES "^games 4536\nmean [0-9.]+\nmax [0-9]+\nhistogram( [0-9]+:[0-9]+)+\ntrace [0-9a-f]+\n$")
    message(FATAL_ERROR "unexpected output:\n${out}")
  endif()
  set(${outvar} "${out}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${TOOL} kernels OUTPUT_VARIABLE kernels RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT kernels MATCHES "^plain\nbaseline\n")
  message(FATAL_ERROR "enginetool kernels: exit ${rc}, '${kernels}'")
endif()
string(REGEX MATCHALL "[a-z0-9]+" kernels "${kernels}")

play(plain ${THREADS} reference)
foreach(kernel IN LISTS kernels)
  if(NOT kernel STREQUAL "plain")
    play(${kernel} ${THREADS} got)
    if(NOT got STREQUAL reference)
      message(FATAL_ERROR "the ${kernel} kernel played differently from the plain one:\n${got}\nplain:\n${reference}")
    endif()
  endif()
endforeach()
# The widest kernel once more on one thread.
list(GET kernels -1 widest)
play(${widest} 1 single)
if(NOT single STREQUAL reference)
  message(FATAL_ERROR "one thread played differently from ${THREADS}:\n${single}\nthen:\n${reference}")
endif()
