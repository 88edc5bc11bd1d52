# SPDX-License-Identifier: Apache-2.0
# Runs the command given after "--" and checks that it exits with EXPECT_EXIT
# and that its error output contains EXPECT_MESSAGE.
#   cmake -DEXPECT_EXIT=2 -DEXPECT_MESSAGE=text -P expect_exit.cmake -- COMMAND ARGS...
set(command "")
set(collect FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(collect)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(collect TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "expect_exit.cmake: no command after --")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${err}")
if(NOT status STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}")
endif()
string(FIND "${err}" "${EXPECT_MESSAGE}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the error output lacks: ${EXPECT_MESSAGE}")
endif()
