# Runs one command-line tool and checks what it did:
#   cmake -DCOMMAND=tool|arg|... -DEXPECT_EXIT=n [-DEXPECT_STDOUT_FILE=file]
#         [-DEXPECT_STDERR_REGEX=regex] -P expect_command.cmake
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command}
  RESULT_VARIABLE exit_status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT exit_status STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${exit_status}, expected ${EXPECT_EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED EXPECT_STDOUT_FILE)
  file(READ "${EXPECT_STDOUT_FILE}" expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "stdout differs from ${EXPECT_STDOUT_FILE}:\n${out}")
  endif()
endif()
if(DEFINED EXPECT_STDERR_REGEX AND NOT err MATCHES "${EXPECT_STDERR_REGEX}")
  message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR_REGEX}':\n${err}")
endif()
