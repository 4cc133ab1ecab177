# Runs the game binary headless with --autoplay for long enough to clear several boards and
# checks that it exits 0, logs each cleared board and enters the wins in the stored table of
# records. Called with -DBINARY=<crumbleton> -DDATA_DIR=<folder, removed first>.
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(COMMAND "${BINARY}" --headless --autoplay --frames 1500 --seed 7
        --data-dir "${DATA_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the autoplay run exited with ${status}:\n${output}")
endif()
if(NOT output MATCHES "Autoplay: board 2 cleared")
    message(FATAL_ERROR "the autoplay run did not clear two boards:\n${output}")
endif()
if(NOT output MATCHES "autoplay joined [0-9]+ pairs and cleared [2-9] boards")
    message(FATAL_ERROR "the autoplay run's summary is missing:\n${output}")
endif()
file(READ "${DATA_DIR}/UserDefault.xml" settings)
if(NOT settings MATCHES "tableOfRecords")
    message(FATAL_ERROR "no win was entered in the table of records:\n${settings}")
endif()
