# Runs the lesson audit without an engine on LESSONS and fails unless it
# exits with 0 and reports no finding.
separate_arguments(lessons UNIX_COMMAND "${LESSONS}")
execute_process(COMMAND ${PROGRAM} --engine none --comments ${COMMENTS} ${lessons} RESULT_VARIABLE code
  OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "findings 0\n$")
  message(FATAL_ERROR "exit code ${code}, output:\n${out}")
endif()
