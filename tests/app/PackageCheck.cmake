# Builds the Debian package with cpack into a fresh folder and checks it: one crumbleton_*.deb
# whose control fields name the package, its section and its dependencies, and whose files lie
# where Debian puts them under /usr.
# Called with -DBUILD_DIR=<build folder> -DWORK_DIR=<folder, removed first> -DBUNDLE_ID=<id>.
file(REMOVE_RECURSE "${WORK_DIR}")
find_program(CPACK_EXECUTABLE cpack HINTS "${CMAKE_COMMAND}/.." REQUIRED)
execute_process(COMMAND "${CPACK_EXECUTABLE}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
        -B "${WORK_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB exited with ${status}:\n${output}")
endif()
file(GLOB packages "${WORK_DIR}/crumbleton_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages named crumbleton_*.deb:\n${output}")
endif()

execute_process(COMMAND dpkg-deb -f "${packages}" Package Section Depends
    RESULT_VARIABLE status OUTPUT_VARIABLE fields ERROR_VARIABLE fields)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -f exited with ${status}:\n${fields}")
endif()
foreach(field IN ITEMS "Package: crumbleton\n" "Section: games\n" "Depends: [^\n]*libsdl2-2\\.0-0"
        "Depends: [^\n]*libsdl2-image-2\\.0-0")
    if(NOT fields MATCHES "${field}")
        message(FATAL_ERROR "the control fields do not match \"${field}\":\n${fields}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb -c "${packages}"
    RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE listing)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -c exited with ${status}:\n${listing}")
endif()
foreach(expected IN ITEMS
        ./usr/bin/crumbleton
        ./usr/share/crumbleton/default_settings.json
        ./usr/share/crumbleton/images/hd/skins/sweetshop/sweetshop.plist
        ./usr/share/crumbleton/music/game_wheel.mp3
        ./usr/share/applications/${BUNDLE_ID}.desktop
        ./usr/share/metainfo/${BUNDLE_ID}.metainfo.xml
        ./usr/share/icons/hicolor/48x48/apps/${BUNDLE_ID}.png
        ./usr/share/icons/hicolor/256x256/apps/${BUNDLE_ID}.png
        ./usr/share/icons/hicolor/scalable/apps/${BUNDLE_ID}.svg)
    string(REPLACE "." "\\." pattern "${expected}")
    if(NOT listing MATCHES " ${pattern}\n")
        message(FATAL_ERROR "the package holds no ${expected}:\n${listing}")
    endif()
endforeach()
if(listing MATCHES "contact_sheets|house_ads")
    message(FATAL_ERROR "the package holds pictures the game does not read:\n${listing}")
endif()
