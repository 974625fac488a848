# Debian's hardening, for every build of the game and its tests, whatever the preset (a
# plain `cmake` build too): stack protector (strong), fortified libc calls, format-string
# checks, position-independent executables, full RELRO with immediate binding.
# scripts/check-install.sh checks the result with hardening-check.
option(TARVIK_HARDENING "Build with Debian's hardening flags" ON)
if(NOT TARVIK_HARDENING)
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)

# _FORTIFY_SOURCE needs the optimiser, so not in Debug builds; and not with the
# sanitizers, whose own checks of those calls the fortified versions would bypass.
# -U first: some compilers (Ubuntu's) define it already, and a second definition warns.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>"
                      "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_link_options(LINKER:-z,relro LINKER:-z,now)
