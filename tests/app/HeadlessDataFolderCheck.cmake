# Runs the game binary headless twice with a fresh --data-dir and checks that its settings are
# stored there: the folder is created, and the launch counter of the stored settings reads 1
# after the first run and 2 after the second. The analytics events go to the same folder: one
# "application_started" line per run.
# Called with -DBINARY=<crumbleton> -DDATA_DIR=<folder, removed first>.
file(REMOVE_RECURSE "${DATA_DIR}")
foreach(expected IN ITEMS 1 2)
    execute_process(COMMAND "${BINARY}" --headless --frames 5 --seed 3 --data-dir "${DATA_DIR}/nested"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "run ${expected} exited with ${status}:\n${output}")
    endif()
    set(store "${DATA_DIR}/nested/UserDefault.xml")
    if(NOT EXISTS "${store}")
        message(FATAL_ERROR "run ${expected} wrote no settings to ${store}:\n${output}")
    endif()
    file(READ "${store}" settings)
    string(REGEX REPLACE "[ \t\r\n]" "" settings "${settings}")
    if(NOT settings MATCHES "<key>settings-launch-number</key><integer>${expected}</integer>")
        message(FATAL_ERROR "after run ${expected} the stored launch counter is not ${expected}:\n${settings}")
    endif()
    set(events_file "${DATA_DIR}/nested/analytics/events.jsonl")
    if(NOT EXISTS "${events_file}")
        message(FATAL_ERROR "run ${expected} logged no analytics events to ${events_file}:\n${output}")
    endif()
    file(STRINGS "${events_file}" started REGEX "\"name\":\"application_started\"")
    list(LENGTH started started_count)
    if(NOT started_count EQUAL expected)
        message(FATAL_ERROR "after run ${expected} the analytics log holds ${started_count} starts:\n${started}")
    endif()
endforeach()
