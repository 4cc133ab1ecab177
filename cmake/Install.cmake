# What `cmake --install` puts where (GNUInstallDirs, as Debian lays out a desktop game):
#   bin/crumbleton                                        the game
#   share/crumbleton/                                     the assets it reads at run time
#   share/applications/<bundle id>.desktop                the menu entry
#   share/icons/hicolor/<size>x<size>/apps/<bundle id>.png and scalable/apps/<bundle id>.svg
#   share/metainfo/<bundle id>.metainfo.xml               the AppStream description
# The bundle id (CRUMBLETON_BUNDLE_ID) names the desktop entry, the icon and the metainfo alike.
# Included after the targets exist; GNUInstallDirs is included before them (app/ reads it).

# The date of the release this version is; the AppStream description records it beside the
# version. A fixed value, so that the generated files are the same on every build.
set(CRUMBLETON_RELEASE_DATE "2026-12-31" CACHE STRING
    "Date (YYYY-MM-DD) of the release of this version, for the AppStream description")
if(NOT CRUMBLETON_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    message(FATAL_ERROR "CRUMBLETON_RELEASE_DATE must be a date written YYYY-MM-DD")
endif()

set(CRUMBLETON_DESKTOP_DIR "${CMAKE_BINARY_DIR}/desktop")
set(CRUMBLETON_DESKTOP_FILE "${CRUMBLETON_DESKTOP_DIR}/${CRUMBLETON_BUNDLE_ID}.desktop")
set(CRUMBLETON_METAINFO_FILE "${CRUMBLETON_DESKTOP_DIR}/${CRUMBLETON_BUNDLE_ID}.metainfo.xml")
configure_file("${PROJECT_SOURCE_DIR}/assets-src/desktop/crumbleton.desktop.in"
    "${CRUMBLETON_DESKTOP_FILE}" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/assets-src/desktop/crumbleton.metainfo.xml.in"
    "${CRUMBLETON_METAINFO_FILE}" @ONLY)

install(TARGETS crumbleton RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The generated assets, without what only people or the development server use: the review
# sheets, the house-ad pictures (the game downloads those) and the icon (installed below).
set(assets_dir "${CMAKE_BINARY_DIR}/assets")
install(DIRECTORY "${assets_dir}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/crumbleton"
    PATTERN "contact_sheets" EXCLUDE
    PATTERN "house_ads" EXCLUDE
    PATTERN "icon" EXCLUDE)

install(FILES "${CRUMBLETON_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CRUMBLETON_METAINFO_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon, drawn by the art tool's icon group (tools/assets) at every size the desktop asks for.
set(icon_dir "${assets_dir}/images/hd/icon")
foreach(size IN LISTS CRUMBLETON_ICON_SIZES)
    install(FILES "${icon_dir}/icon_${size}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
        RENAME "${CRUMBLETON_BUNDLE_ID}.png")
endforeach()
install(FILES "${icon_dir}/icon.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME "${CRUMBLETON_BUNDLE_ID}.svg")
