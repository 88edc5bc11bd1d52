# SPDX-License-Identifier: Apache-2.0
# Runs vorbix-run with --log and --trace on the same scenario twice and checks
# that both runs' lines land in the files: the log byte for byte (CR LF kept),
# the trace one line per platform call.
#   cmake -DRUNNER=... -DSCENARIO=... -DDIR=... -P check_log_files.cmake
# RUNNER is a list: the runner, after the emulator of a cross build.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(log ${DIR}/log.txt)
set(trace ${DIR}/trace.txt)
file(WRITE ${log} "left over from an earlier run\n")
execute_process(COMMAND ${RUNNER} --out ${DIR} --log ${log} --trace ${trace} ${SCENARIO} ${SCENARIO}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vorbix-run exited with ${status}")
endif()

# In hexadecimal: file(READ) of text would drop the CRs.
file(READ ${log} log_hex HEX)
string(HEX "welcome_screen: end" line_end)
string(APPEND line_end "0d0a")
string(REPLACE "${line_end}" "" without "${log_hex}")
string(LENGTH "${log_hex}" all_length)
string(LENGTH "${without}" rest_length)
string(LENGTH "${line_end}" end_length)
math(EXPR count "(${all_length} - ${rest_length}) / ${end_length}")
file(READ ${log} log_text)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected 2 'welcome_screen: end' CR LF lines in ${log}, found ${count}:\n${log_text}")
endif()
string(FIND "${log_text}" "left over" stale)
if(NOT stale EQUAL -1)
  message(FATAL_ERROR "${log} kept the text of an earlier run")
endif()

file(STRINGS ${trace} calls REGEX "vm_malloc")
list(LENGTH calls count)
if(count LESS 2)
  message(FATAL_ERROR "expected a vm_malloc line from each run in ${trace}, found ${count}")
endif()
