# Fails when a test's name shows a parameter as raw bytes or an address
# ("448-byte object <50-24 01-00 ...>"), which differs between builds and
# tells a reader nothing: every parameterised test names its cases.
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N --test-dir ${BUILD}
                OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed")
endif()
string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" unreadable "${listed}")
if(unreadable)
  list(JOIN unreadable "\n" lines)
  message(FATAL_ERROR "tests named by their parameter's bytes:\n${lines}")
endif()
string(REGEX MATCHALL "\n *Test +#" names "${listed}")
list(LENGTH names count)
if(count LESS 100)
  message(FATAL_ERROR "only ${count} tests listed: the check saw no test programs")
endif()
