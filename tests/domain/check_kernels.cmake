# Whole self-play runs, every secret, in the per-secret mode on several threads.
#   cmake -DTOOL=path -DSEED=n -DTHREADS=t -DKERNEL=plain -DOUT=file -P check_kernels.cmake
#       the reference: the plain kernel (its partition is the pair-by-pair loop), kept in OUT
#   cmake -DTOOL=path -DSEED=n -DTHREADS=t -DKERNEL=k -DREFERENCE=file -P check_kernels.cmake
#       kernel k must make the same games and the same analyses (the trace of every
#       analysis); the default kernel must also do so on one thread. A kernel this
#       processor lacks is reported as skipped (the test's SKIP_REGULAR_EXPRESSION).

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
list(FIND kernels ${KERNEL} at)
if(at EQUAL -1)
  message(STATUS "this processor cannot run the ${KERNEL} kernel")
  return()
endif()

if(DEFINED OUT)
  play(${KERNEL} ${THREADS} reference)
  file(WRITE ${OUT} "${reference}")
  return()
endif()

if(NOT EXISTS ${REFERENCE})
  message(FATAL_ERROR "no reference run in ${REFERENCE}")
endif()
file(READ ${REFERENCE} reference)
play(${KERNEL} ${THREADS} got)
if(NOT got STREQUAL reference)
  message(FATAL_ERROR "the ${KERNEL} kernel played differently from the pair-by-pair reference:\n${got}\nreference:\n${reference}")
endif()
list(GET kernels -1 default)
if(KERNEL STREQUAL default)
  play(${KERNEL} 1 single)
  if(NOT single STREQUAL reference)
    message(FATAL_ERROR "one thread played differently from ${THREADS}:\n${single}\nthen:\n${reference}")
  endif()
endif()
