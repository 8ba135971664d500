# Runs "tutorial --check" on LESSONS and fails unless its exit code is
# EXPECT_CODE and its last line is EXPECT_LAST.
separate_arguments(lessons UNIX_COMMAND "${LESSONS}")
execute_process(COMMAND ${PROGRAM} --check ${lessons} RESULT_VARIABLE code OUTPUT_VARIABLE out)
string(REGEX MATCH "[^\n]*\n$" last "${out}")
if(NOT code EQUAL EXPECT_CODE OR NOT last STREQUAL "${EXPECT_LAST}\n")
  message(FATAL_ERROR "exit code ${code}, output:\n${out}")
endif()
