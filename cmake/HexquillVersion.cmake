# The version users see: the project's version and the release letter after
# it, e.g. "0.2a". hexquill_version.h carries it into the programs, through
# the INTERFACE target hexquill::version.
set(HEXQUILL_VERSION "${PROJECT_VERSION}${HEXQUILL_VERSION_SUFFIX}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/hexquill_version.h.in
               ${PROJECT_BINARY_DIR}/generated/hexquill_version.h @ONLY)
add_library(hexquill_version INTERFACE)
add_library(hexquill::version ALIAS hexquill_version)
target_include_directories(hexquill_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
