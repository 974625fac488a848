# The translations in po/: the languages (po/LINGUAS), their files, and a Python 3
# that has polib (Debian's python3-polib) to read them.

file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS TARVIK_LANGUAGES REGEX "^[^#]")
set(TARVIK_PO_FILES)
foreach(language IN LISTS TARVIK_LANGUAGES)
  list(APPEND TARVIK_PO_FILES ${PROJECT_SOURCE_DIR}/po/${language}.po)
endforeach()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)

if(NOT TARVIK_PYTHON)
  # The first python3 on the PATH may be one without Debian's modules.
  find_program(python3_on_path python3)
  foreach(candidate IN ITEMS ${python3_on_path} /usr/bin/python3)
    execute_process(COMMAND ${candidate} -c "import polib" RESULT_VARIABLE no_polib OUTPUT_QUIET ERROR_QUIET)
    if(no_polib EQUAL 0)
      set(TARVIK_PYTHON ${candidate} CACHE FILEPATH "Python 3 with polib, to compile the translations")
      break()
    endif()
  endforeach()
  if(NOT TARVIK_PYTHON)
    message(FATAL_ERROR "The translations need Python 3 with polib (Debian: python3-polib)")
  endif()
endif()
