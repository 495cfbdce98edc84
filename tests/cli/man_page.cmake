# Formats the man page PAGE with groff and fails on any troff warning or error,
# or when groff is missing.
find_program(GROFF groff)
if(NOT GROFF)
    message(FATAL_ERROR "groff not found: install groff-base (scripts/install-deps.sh does)")
endif()
execute_process(COMMAND ${GROFF} -k -Tutf8 -man -ww -z ${PAGE}
    RESULT_VARIABLE status ERROR_VARIABLE messages)
if(NOT status EQUAL 0 OR messages MATCHES "warning|error")
    message(FATAL_ERROR "groff: status ${status}\n${messages}")
endif()
