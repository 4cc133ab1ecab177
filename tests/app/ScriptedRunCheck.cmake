# Runs the game binary headless with an input script and checks what it leaves behind:
#  - the screenshots the script asks for are written, relative to the script's folder (their
#    folder created), and the one after a tap on a candy differs from the one before it;
#  - the run ends after the script's last step (exit 0) without --frames;
#  - a malformed script is refused with its line number and status 2 before anything runs;
#  - a screenshot that cannot be written is logged and makes the exit status 1.
# Called with -DBINARY=<crumbleton> -DWORK_DIR=<folder, removed first>.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/scripts")
# The tap lands on the main menu's play candy, which wobbles.
file(WRITE "${WORK_DIR}/scripts/session.txt" [=[
# before and after a tap on the play candy
10 screenshot shots/before.png
20 tap 512 146
21 screenshot shots/after-tap.png
]=])
execute_process(COMMAND "${BINARY}" --headless --seed 7 --data-dir "${WORK_DIR}/data"
        --script "${WORK_DIR}/scripts/session.txt"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the scripted run exited with ${status}:\n${output}")
endif()
foreach(name IN ITEMS before after-tap)
    set(shot "${WORK_DIR}/scripts/shots/${name}.png")
    if(NOT EXISTS "${shot}")
        message(FATAL_ERROR "the scripted run wrote no ${shot}:\n${output}")
    endif()
    file(READ "${shot}" signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${shot} is not a PNG file (starts with ${signature})")
    endif()
    file(SHA256 "${shot}" hash_${name})
endforeach()
if(hash_before STREQUAL hash_after-tap)
    message(FATAL_ERROR "the tap changed nothing on screen:\n${output}")
endif()

file(WRITE "${WORK_DIR}/scripts/bad.txt" "# fine\n10 tap 1 2\n\n12 key F13\n13 screenshot never.png\n")
execute_process(COMMAND "${BINARY}" --headless --data-dir "${WORK_DIR}/bad-data"
        --script "${WORK_DIR}/scripts/bad.txt"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "a malformed script exited with ${status}, not 2:\n${output}")
endif()
if(NOT output MATCHES "line 4: unknown key \"F13\"")
    message(FATAL_ERROR "the malformed line is not named:\n${output}")
endif()
if(EXISTS "${WORK_DIR}/bad-data" OR EXISTS "${WORK_DIR}/scripts/never.png")
    message(FATAL_ERROR "a malformed script still started the run")
endif()

# A screenshot that cannot be written (its folder is a file) is logged and fails the run.
file(WRITE "${WORK_DIR}/scripts/blocker" "a file, not a folder")
file(WRITE "${WORK_DIR}/scripts/unwritable.txt" "5 screenshot blocker/shot.png\n")
execute_process(COMMAND "${BINARY}" --headless --data-dir "${WORK_DIR}/unwritable-data"
        --script "${WORK_DIR}/scripts/unwritable.txt"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "a screenshot that could not be written exited with ${status}, not 1:\n${output}")
endif()
if(NOT output MATCHES "the screenshot of line 1 was not written")
    message(FATAL_ERROR "the unwritten screenshot is not logged:\n${output}")
endif()
