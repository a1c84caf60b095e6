# GoogleTest for the tests: the installed package, or, when
# HEXQUILL_GTEST_SOURCE_DIR names a source tree, GoogleTest built here from it.
# A cross build needs the source (no GoogleTest for the target system is
# installed), so there it defaults to Debian's googletest package. The source
# build answers every find_package(GTest) of the test directories.
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  set(gtest_source_default /usr/src/googletest)
else()
  set(gtest_source_default "")
endif()
set(HEXQUILL_GTEST_SOURCE_DIR "${gtest_source_default}" CACHE PATH
    "GoogleTest source tree to build GoogleTest from; empty for the installed GoogleTest")

if(HEXQUILL_GTEST_SOURCE_DIR)
  if(NOT EXISTS ${HEXQUILL_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest source in HEXQUILL_GTEST_SOURCE_DIR=${HEXQUILL_GTEST_SOURCE_DIR} "
                        "(Debian: apt-get install googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  include(FetchContent)
  FetchContent_Declare(GTest SOURCE_DIR ${HEXQUILL_GTEST_SOURCE_DIR} OVERRIDE_FIND_PACKAGE)
  FetchContent_MakeAvailable(GTest)
endif()

# Registers the GoogleTest program target with ctest; further arguments go to
# gtest_discover_tests. Natively each test case is a ctest entry of its own.
# Under an emulator every process start costs time: each test program runs
# once, as one ctest entry, and the first entry sets up the emulator (for
# Wine, its prefix) for all the others.
function(hexquill_discover_tests target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED emulator)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${ARGN})
  endif()
endfunction()

# The same, and once more as one whole run with HEXQUILL_SCALAR_ONLY=1 (the
# entry plain.TARGET), so that the program's case tables pass by the fast
# paths and by their plain references alike.
function(hexquill_discover_tests_both_ways target)
  hexquill_discover_tests(${target})
  # A build whose kernels are all plain already ran the plain way.
  if(NOT HEXQUILL_SCALAR_ONLY)
    add_test(NAME plain.${target} COMMAND ${target})
    set_tests_properties(plain.${target} PROPERTIES ENVIRONMENT HEXQUILL_SCALAR_ONLY=1)
    if(CMAKE_CROSSCOMPILING)
      set_tests_properties(plain.${target} PROPERTIES FIXTURES_REQUIRED emulator)
    endif()
  endif()
endfunction()

if(CMAKE_CROSSCOMPILING AND HEXQUILL_WINE)
  add_test(NAME emulator_setup COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
  set_tests_properties(emulator_setup PROPERTIES FIXTURES_SETUP emulator)
endif()
