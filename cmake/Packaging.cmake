# The Debian package, built with `cpack -G DEB` from the install rules
# (scripts/dev.sh package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VENDOR "The Tarvik developers")
set(CPACK_PACKAGE_CONTACT "The Tarvik developers <tarvik@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://example.org/tarvik)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code-breaking game of four-digit numbers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the install creates on its way get 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tarvik_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tarvik developers <tarvik@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/tarvik)
# The summary is the control file's synopsis; this text its long description.
set(CPACK_PACKAGE_DESCRIPTION "Tarvik is a duel of deduction against the computer. Each side holds a secret
number of four different digits and the two take turns guessing the other's
number. Every guess is answered with a plus for each digit in its right place
and a minus for each digit that is elsewhere in the number. You guess on a digit
keypad and answer the computer's guesses on a sign keypad, while the computer
works out your number from your answers.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the executable links come from dpkg-shlibdeps. What it cannot see:
# the Qt platform plugins, loaded at run time (xcb and offscreen are in libqt6gui6 on
# Debian 12). The fonts the layout is measured for are compiled into the program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6gui6 (>= 6.4)")
# The native Wayland plugin; without it Qt runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
