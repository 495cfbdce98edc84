# Runs the installed-to-be pimask-cli once with an error and once with a plan.
# CLI is the command: the program, after its emulator in a cross build.
execute_process(COMMAND ${CLI} encode --out 17 --in 17
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "two roles")
    message(FATAL_ERROR "error run: status '${status}', stdout '${out}', stderr '${err}'")
endif()

execute_process(COMMAND ${CLI} encode --out 17 --in 22
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^loadrt hal_pi_gpio dir=32768 exclude=66027519\n")
    message(FATAL_ERROR "encode run: status '${status}', stdout '${out}', stderr '${err}'")
endif()

# A full disk: the line never arrives, so the run must not succeed.
execute_process(COMMAND ${CLI} encode --out 17 OUTPUT_FILE /dev/full
    RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR
   NOT err STREQUAL "pimask-cli: error: writing standard output: No space left on device\n")
    message(FATAL_ERROR "run into /dev/full: status '${status}', stderr '${err}'")
endif()

# check's findings and fit's line on a full disk: an error too, also where
# check had found errors (status 1) and fit would have succeeded.
set(hal "${CMAKE_CURRENT_BINARY_DIR}/smoke_check.hal")
file(WRITE "${hal}" "loadrt hal_pi_gpio dir=32768 exclude=67076095\nnet a hal_pi_gpio.pin-13-out\n")
foreach(command check fit)
    execute_process(COMMAND ${CLI} ${command} "${hal}" OUTPUT_FILE /dev/full
        RESULT_VARIABLE status ERROR_VARIABLE err)
    if(NOT status EQUAL 2 OR NOT err MATCHES "pimask-cli: error: writing standard output: ")
        message(FATAL_ERROR "${command} into /dev/full: status '${status}', stderr '${err}'")
    endif()
endforeach()
file(REMOVE "${hal}")
