# GoogleTest for the tests: the installed package for native builds, or built
# here from a source tree (Debian's googletest package) when cross-compiling,
# since no GoogleTest for the target system is installed. The source build
# answers every find_package(GTest) of the test directories.
include(GoogleTest)

option(HEXQUILL_GTEST_FROM_SOURCE "Build GoogleTest from HEXQUILL_GTEST_SOURCE_DIR" ${CMAKE_CROSSCOMPILING})
set(HEXQUILL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")

if(HEXQUILL_GTEST_FROM_SOURCE)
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

if(CMAKE_CROSSCOMPILING)
  # Under an emulator every process start costs time: each test program runs
  # once, as one ctest entry, instead of once per test case. The first entry
  # sets up the emulator (for Wine, its prefix) for all the others.
  function(gtest_discover_tests target)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED emulator)
  endfunction()
  if(HEXQUILL_WINE)
    add_test(NAME emulator_setup COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    set_tests_properties(emulator_setup PROPERTIES FIXTURES_SETUP emulator)
  endif()
endif()
