# The Debian package, built with `cpack -G DEB` from the install rules
# (scripts/dev.sh package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VENDOR "The Tarvik developers")
set(CPACK_PACKAGE_CONTACT "The Tarvik developers <tarvik@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code-breaking game of four-digit numbers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Install with DESTDIR and the real prefix, so that the launcher's program path, written
# at install time, is /usr/games/tarvik and not a path in the build folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# Directories the install creates on its way get 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tarvik_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tarvik developers <tarvik@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The summary is the control file's synopsis; this text its long description.
# Lines within 80 columns, as the control file's long description wants them.
set(CPACK_PACKAGE_DESCRIPTION "Tarvik is a duel of deduction against the computer. Each side holds a
secret number of four different digits, and the two take turns guessing
the other's number. Every guess is answered with a plus for each digit in
its right place and a minus for each digit that is elsewhere in the
number. You type your guesses on a digit keypad and answer the computer's
guesses on a sign keypad, while the computer works out your number from
your answers.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the executable links come from dpkg-shlibdeps; among them libqt6gui6,
# which also holds the platform plugins loaded at run time (xcb and offscreen), so it
# needs no second mention here. The fonts the layout is measured for are compiled into
# the program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The native Wayland plugin; without it Qt runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
