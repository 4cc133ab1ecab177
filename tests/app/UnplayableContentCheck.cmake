# Runs the game binary headless on content that holds no loadable skin: it must end with status 1
# (a failed launch) after a log line, and under the sanitizers without any leak report (which
# would change the status).
# Called with -DBINARY=<crumbleton> -DASSETS_DIR=<content folder> -DDATA_DIR=<folder>.
execute_process(COMMAND "${BINARY}" --headless --frames 5 --assets-dir "${ASSETS_DIR}"
        --data-dir "${DATA_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "the launch without a playable skin exited with ${status}, not 1:\n${output}")
endif()
if(NOT output MATCHES "GameApplication: no skin")
    message(FATAL_ERROR "the failed launch logged no reason:\n${output}")
endif()
