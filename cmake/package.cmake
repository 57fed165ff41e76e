# The Debian package: `cpack -G DEB` in a build directory. Its dependencies are computed from the
# programs' shared libraries by dpkg-shlibdeps; the desktop's caches (menu, icons, MIME types)
# are refreshed by the triggers of the packages that own them.
set(CPACK_PACKAGE_NAME microprogram-workbench)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Microprogram workbench developers")
# The package's Maintainer: whoever builds and hands out the package, which the project does not
# do under an address of its own. A distributor names themselves (scripts/package reads
# WORKBENCH_MAINTAINER); the default is a reserved .invalid address that reaches nobody.
set(WORKBENCH_PACKAGE_MAINTAINER
    "Microprogram workbench developers <maintainer@microprogram-workbench.invalid>"
    CACHE STRING "The Debian package's Maintainer, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${WORKBENCH_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulator of a microprogrammed control unit")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop workbench for a computer-architecture course. It simulates a\n"
    "microprogrammed control unit driving a small operational unit: three 8-bit\n"
    "registers, two 5-bit counters, a 33-cell main memory and a microprogram\n"
    "memory of 256 microinstructions of 26 bits. A student writes a microprogram\n"
    "field by field, chooses the addressing, defines logical conditions and runs\n"
    "it tick by tick or automatically. The windows are in Russian.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installing through DESTDIR tells the install step that it stages a package, not a user's
# install whose caches it refreshes.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load by name rather than link, and so dpkg-shlibdeps cannot see: Qt's
# platform plugins and its Russian texts. The windows' faces are built into the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS 
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
