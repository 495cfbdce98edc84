# Runs the installed-to-be pimask-cli once with an error and once with a plan.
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
