# The statistics store of the Windows build under Wine: its checks in a fresh folder,
# its place under the roaming application data, two writers appending at once, and the
# program's --statistics printing the games at that place to its caller.
#   cmake -DTOOL=storetool.exe -DPROGRAM=tarvik.exe -DWINE=path -DWORK=dir -P check_stats_wine.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/prefix ${WORK}/data)
set(wine ${CMAKE_COMMAND} -E env WINEPREFIX=${WORK}/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${WINE})
# Wine's Z: drive is the Linux root.
string(REPLACE "/" "\\" data "Z:${WORK}/data")
set(games 150)

execute_process(COMMAND ${wine} ${TOOL} checks ${data}\\checks OUTPUT_VARIABLE checks RESULT_VARIABLE checks_rc)
execute_process(COMMAND ${wine} ${TOOL} place OUTPUT_VARIABLE place RESULT_VARIABLE place_rc)
string(STRIP "${place}" place)
execute_process(COMMAND ${wine} ${TOOL} append ${place} 4 OUTPUT_QUIET)
execute_process(COMMAND ${wine} ${PROGRAM} --statistics OUTPUT_VARIABLE printed RESULT_VARIABLE printed_rc)
string(REPLACE "\r\n" "\n" printed "${printed}")
# Two writers side by side (execute_process runs its commands at the same time).
execute_process(COMMAND ${wine} ${TOOL} append ${data}\\statistics.jsonl ${games}
                COMMAND ${wine} ${TOOL} append ${data}\\statistics.jsonl ${games}
                OUTPUT_QUIET RESULTS_VARIABLE append_rcs)
execute_process(COMMAND ${wine} ${TOOL} count ${data}\\statistics.jsonl OUTPUT_VARIABLE count)
get_filename_component(wine_dir ${WINE} DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${WORK}/prefix ${wine_dir}/wineserver -k)

set(failures "")
if(NOT checks_rc EQUAL 0)
  string(APPEND failures "the store's checks under Wine:\n${checks}\n")
endif()
if(NOT place_rc EQUAL 0 OR NOT place MATCHES "\\\\AppData\\\\Roaming\\\\Tarvik\\\\statistics\\.jsonl$")
  string(APPEND failures "the file's place is '${place}', not under AppData\\Roaming\\Tarvik\n")
endif()
if(NOT printed_rc EQUAL 0 OR NOT printed MATCHES "^Games played: 4\nWon: 1 \\(25%\\)\n")
  string(APPEND failures "tarvik.exe --statistics (exit ${printed_rc}) printed:\n${printed}\n")
endif()
math(EXPR both "2 * ${games}")
string(STRIP "${count}" count)
if(NOT append_rcs STREQUAL "0;0" OR NOT count STREQUAL "games ${both} unreadable 0 newer 0")
  string(APPEND failures "two writers of ${games} games each (exit ${append_rcs}) left '${count}'\n")
endif()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${checks}the file lives at ${place}; two writers kept ${both} games")
