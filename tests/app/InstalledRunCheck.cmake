# Installs the build into a fresh prefix and runs the installed game from there with no assets
# option: it must find the installed assets beside its binary, also after the prefix is moved.
# The installed binary then plays the whole game flow (game_flow_check.py). The check last takes
# the skins out of the installed assets and expects the launch to fail, which shows that the
# installed folder (and not the build's) was read.
# Called with -DBUILD_DIR=<build folder> -DWORK_DIR=<folder, removed first> -DBUNDLE_ID=<id>
# -DPYTHON3=<python3> -DFLOW_CHECK=<game_flow_check.py>.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install exited with ${status}:\n${output}")
endif()

# Where Debian's conventions put each part, and what stays out of the installed assets.
foreach(expected IN ITEMS
        bin/crumbleton
        share/crumbleton/default_settings.json
        share/crumbleton/fonts/happy_sans.ttf
        share/crumbleton/images/hd/skins/sweetshop/sweetshop.plist
        share/crumbleton/sounds/bite_1.wav
        share/crumbleton/music/game_wheel.mp3
        share/applications/${BUNDLE_ID}.desktop
        share/metainfo/${BUNDLE_ID}.metainfo.xml
        share/icons/hicolor/48x48/apps/${BUNDLE_ID}.png
        share/icons/hicolor/64x64/apps/${BUNDLE_ID}.png
        share/icons/hicolor/128x128/apps/${BUNDLE_ID}.png
        share/icons/hicolor/256x256/apps/${BUNDLE_ID}.png
        share/icons/hicolor/scalable/apps/${BUNDLE_ID}.svg)
    if(NOT EXISTS "${prefix}/${expected}")
        message(FATAL_ERROR "the install holds no ${expected}")
    endif()
endforeach()
foreach(unexpected IN ITEMS contact_sheets images/hd/house_ads images/hd/icon)
    if(EXISTS "${prefix}/share/crumbleton/${unexpected}")
        message(FATAL_ERROR "the installed assets hold ${unexpected}, which the game does not read")
    endif()
endforeach()

# Runs <root>/bin/crumbleton headless without an assets option; sets `status` and `output`.
function(run_installed root screenshot)
    file(REMOVE "${screenshot}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CRUMBLETON_ASSETS_DIR
            "${root}/bin/crumbleton" --headless --frames 30 --seed 7
            --screenshot "${screenshot}" --data-dir "${WORK_DIR}/data"
        RESULT_VARIABLE run_status OUTPUT_VARIABLE run_output ERROR_VARIABLE run_output)
    set(status "${run_status}" PARENT_SCOPE)
    set(output "${run_output}" PARENT_SCOPE)
endfunction()

set(moved "${WORK_DIR}/moved")
foreach(root IN ITEMS "${prefix}" "${moved}")
    set(screenshot "${WORK_DIR}/screenshot.png")
    run_installed("${root}" "${screenshot}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the game installed in ${root} exited with ${status}:\n${output}")
    endif()
    if(NOT EXISTS "${screenshot}")
        message(FATAL_ERROR "the game installed in ${root} wrote no screenshot:\n${output}")
    endif()
    file(READ "${screenshot}" signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "the screenshot of the game installed in ${root} is no PNG")
    endif()
    if(root STREQUAL prefix)  # the same install, moved elsewhere, next
        file(RENAME "${prefix}" "${moved}")
    endif()
endforeach()

# The whole game flow once more, played by the installed binary.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CRUMBLETON_ASSETS_DIR
        "${PYTHON3}" "${FLOW_CHECK}" "${moved}/bin/crumbleton" "${WORK_DIR}/game-flow"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game failed the game flow:\n${output}")
endif()

file(REMOVE_RECURSE "${moved}/share/crumbleton/images/hd/skins")
run_installed("${moved}" "${WORK_DIR}/without-skins.png")
if(status EQUAL 0)
    message(FATAL_ERROR "the game installed in ${moved} started without its installed skins: it read other assets")
endif()
if(NOT output MATCHES "GameApplication: no skin")
    message(FATAL_ERROR "the launch without installed skins logged no reason:\n${output}")
endif()
