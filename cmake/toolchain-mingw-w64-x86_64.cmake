# Cross build for 64-bit Windows with Debian's MinGW-w64 (the -posix
# compilers, whose C++ library has std::thread), tests run under Wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HEXQUILL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HEXQUILL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HEXQUILL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${HEXQUILL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HEXQUILL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and other built programs run under Wine, in a prefix of the build
# directory's own, with no prompt to install Mono or Gecko and no debug
# chatter on standard error. Console programs need no display.
find_program(HEXQUILL_WINE NAMES wine64 wine)
if(HEXQUILL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env
      WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
      WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml=
      ${HEXQUILL_WINE})
endif()
