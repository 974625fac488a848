# Runs the fault program once and checks that it aborted with the engine's message.
#   cmake -DTOOL=path -DFAULT=name -DMESSAGE=text -P check_faults.cmake
execute_process(COMMAND ${TOOL} ${FAULT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "${FAULT}: exit ${rc}, expected an abort; stdout '${out}', stderr '${err}'")
endif()
string(FIND "${err}" "tarvik: internal fault: ${MESSAGE} (" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${FAULT}: ${rc}, but standard error lacks '${MESSAGE}':\n${err}")
endif()
message(STATUS "${FAULT}: ${rc}: ${err}")
