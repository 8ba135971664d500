# Runs TRAINER ARGS on the instrumented library, whose counts land in COUNTS,
# where the real library's compiles read them. FLAGS is written with the
# compiler options that read them, or empty when the training fails, so that
# the library then builds as it would without a profile.
file(GLOB stale ${COUNTS}/*.gcda)
if(stale)
  file(REMOVE ${stale})
endif()
execute_process(COMMAND ${TRAINER} ${ARGS} RESULT_VARIABLE rc OUTPUT_QUIET TIMEOUT 900)
file(GLOB counts ${COUNTS}/*.gcda)
if(NOT rc EQUAL 0 OR NOT counts)
  message(WARNING "The training run failed (${rc}): building without a profile")
  if(counts)
    file(REMOVE ${counts})
  endif()
  file(WRITE ${FLAGS} "")
  return()
endif()
file(WRITE ${FLAGS} "-fprofile-use -fprofile-partial-training -Wno-missing-profile -Wno-error=coverage-mismatch\n")
