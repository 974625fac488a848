# Run by `cmake --install` (and cpack): writes the launcher with the program's full path
# under the prefix of this install, then installs it. The variables come from
# resources/CMakeLists.txt.
cmake_path(ABSOLUTE_PATH tarvik_games_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE tarvik_program_dir)
# configure_file fills @TARVIK_PROGRAM_PATH@; the template's other fields were set at configure time.
set(TARVIK_PROGRAM_PATH "${tarvik_program_dir}/tarvik")
configure_file("${tarvik_launcher_template}" "${tarvik_launcher}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${tarvik_applications_dir}" TYPE FILE FILES "${tarvik_launcher}")
