# Runs the tutorial with ARGS (the option, then the lessons) and fails unless
# its exit code is EXPECT_CODE, its last line is EXPECT_LAST and, when given,
# its output holds EXPECT_TEXT.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out)
string(REGEX MATCH "[^\n]*\n$" last "${out}")
if(NOT code EQUAL EXPECT_CODE OR NOT last STREQUAL "${EXPECT_LAST}\n")
  message(FATAL_ERROR "exit code ${code}, output:\n${out}")
endif()
if(DEFINED EXPECT_TEXT)
  string(FIND "${out}" "${EXPECT_TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no \"${EXPECT_TEXT}\" in:\n${out}")
  endif()
endif()
