# `cpack -G DEB` in the build folder packages what `cmake --install` installs as a Debian
# package, crumbleton_<version>_<arch>.deb, installing under /usr.
set(CPACK_PACKAGE_NAME crumbleton)
set(CPACK_PACKAGE_VENDOR "The Crumbleton developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "candy-matching puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Crumbleton is a casual matching puzzle set in a sweet shop: tap two equal candies that a line with at most two turns can join through empty squares, and they are eaten. Every candy of a set differs in shape as well as in colour.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${CRUMBLETON_DEFAULT_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships binaries without their debug information.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CRUMBLETON_PACKAGE_MAINTAINER "Crumbleton developers <packages@crumbleton.example.org>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CRUMBLETON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binary links decide the dependencies when dpkg-shlibdeps can tell them;
# otherwise the runtime packages of what the game links are named by hand.
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_EXECUTABLE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libcurl4, libssl3, libpugixml1v5, libstdc++6")
endif()
# A link the game opens goes to the browser through xdg-open; the pictures it saves go to the
# XDG pictures folder.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xdg-user-dirs")

include(CPack)
