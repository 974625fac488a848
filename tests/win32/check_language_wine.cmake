# The Windows program under Wine speaks the language the user prefers: Wine gives
# GetUserPreferredUILanguages from LANG once glibc has that locale, which localedef
# builds into a private LOCPATH. Its --help is compared with the Linux program's in the
# same language, and English is checked to stay English.
#   cmake -DLINUX_PROGRAM=path -DWINDOWS_PROGRAM=path -DWINE=path -DPREFIX=dir -P check_language_wine.cmake
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX}/wine ${PREFIX}/locales)
get_filename_component(wine_dir ${WINE} DIRECTORY)
foreach(run IN ITEMS de_DE:de:Spiel ru_RU:ru:игра en_US:en:game)
  string(REPLACE ":" ";" run ${run})
  list(GET run 0 locale)
  list(GET run 1 language)
  list(GET run 2 word)
  execute_process(COMMAND localedef -i ${locale} -f UTF-8 ${PREFIX}/locales/${locale}.UTF-8
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "localedef could not build ${locale}.UTF-8")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${PREFIX}/locales LANG=${locale}.UTF-8 LC_ALL= LC_MESSAGES=
                          LANGUAGE= WINEPREFIX=${PREFIX}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                          ${WINE} ${WINDOWS_PROGRAM} --help
                  OUTPUT_VARIABLE windows RESULT_VARIABLE windows_rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL= LC_MESSAGES= LANG=C.UTF-8 LANGUAGE=${language}
                          ${LINUX_PROGRAM} --help
                  OUTPUT_VARIABLE linux RESULT_VARIABLE linux_rc)
  string(REPLACE "\r\n" "\n" windows "${windows}")
  # The description, the first two lines after the usage line, is the same text.
  string(REGEX MATCH "\n[^\n]*\n[^\n]*\n" windows_description "${windows}")
  string(REGEX MATCH "\n[^\n]*\n[^\n]*\n" linux_description "${linux}")
  if(NOT windows_rc EQUAL 0 OR NOT linux_rc EQUAL 0 OR windows_description STREQUAL ""
     OR NOT windows_description STREQUAL linux_description)
    message(FATAL_ERROR "${locale}: --help under Wine is not in its language:\n${windows}\n--- on Linux:\n${linux}")
  endif()
  string(FIND "${windows_description}" "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${locale}: no \"${word}\" in ${windows_description}")
  endif()
  message(STATUS "${locale}: ${windows_description}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX}/wine ${wine_dir}/wineserver -k)
file(REMOVE_RECURSE ${PREFIX})
