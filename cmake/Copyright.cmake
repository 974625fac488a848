# Writes the package's copyright file in Debian's machine-readable form from the two
# licence texts kept in the tree: the game's (LICENSE) and the shipped fonts'.
#   tarvik_write_copyright(<output file>)
function(tarvik_write_copyright output)
  set(game_licence ${PROJECT_SOURCE_DIR}/LICENSE)
  set(font_licence ${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${game_licence} ${font_licence})

  # A licence text as a field's continuation lines: each line indented by one space,
  # an empty line written as " .".
  function(as_field_text file outvar)
    file(STRINGS ${file} lines)
    set(text "")
    foreach(line IN LISTS lines)
      if(line STREQUAL "")
        string(APPEND text " .\n")
      else()
        string(APPEND text " ${line}\n")
      endif()
    endforeach()
    set(${outvar} "${text}" PARENT_SCOPE)
  endfunction()

  as_field_text(${game_licence} game_text)
  as_field_text(${font_licence} font_text)
  file(STRINGS ${game_licence} game_copyright REGEX "^Copyright")
  string(REGEX REPLACE "^Copyright " "" game_copyright "${game_copyright}")
  file(WRITE ${output}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tarvik
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${game_copyright}
License: Expat
${game_text}
Files: resources/fonts/*
Copyright:
 Digitized data copyright (c) 2010 Google Corporation with Reserved Font Arimo, Tinos and Cousine.
 Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation.
License: OFL-1.1
${font_text}")
endfunction()
