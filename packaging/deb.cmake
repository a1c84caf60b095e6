# The Debian package: `cpack -G DEB` in the build directory (`make package`)
# writes hexquill_VERSION-REVISION_ARCH.deb from what `cmake --install` puts
# under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexquill)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}${HEXQUILL_VERSION_SUFFIX})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Hexquill authors <hexquill@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "debugger hex-dump lines to source-code byte tables")
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the help page's links open through
# xdg-open, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS xdg-utils)
# Directories the package creates get the usual 0755, whatever the umask of
# the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian's conventions, applied to the staged tree only: programs without
# compiler notes, compressed manual pages, the package's changelog and its
# lintian overrides.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_stage.cmake)
set(CPACK_HEXQUILL_STRIP ${CMAKE_STRIP})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
