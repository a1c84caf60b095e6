# Run by CPack once the files are staged, before the package is made: what
# Debian asks of a package's files beyond what `cmake --install` does.
# Compressed files use `gzip -9n`, with no name or time stamp in the header.

set(stage ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${status}")
  endif()
endfunction()

# The programs are stripped already; the compiler's notes in .comment go too.
file(GLOB programs ${stage}/bin/*)
foreach(program IN LISTS programs)
  run(${CPACK_HEXQUILL_STRIP} --remove-section=.comment --remove-section=.note ${program})
endforeach()

file(GLOB manual_pages ${stage}/share/man/man*/*)
list(FILTER manual_pages EXCLUDE REGEX "\\.gz$")
foreach(page IN LISTS manual_pages)
  run(gzip -9nf ${page})
endforeach()

set(doc_dir ${stage}/share/doc/${CPACK_PACKAGE_NAME})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian ${doc_dir}/changelog.Debian)
run(gzip -9nf ${doc_dir}/changelog.Debian)

set(overrides_dir ${stage}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides_dir})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides ${overrides_dir}/${CPACK_PACKAGE_NAME})
