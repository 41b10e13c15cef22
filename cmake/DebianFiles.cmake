# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staging tree of the Debian package: what
# Debian's policy asks of a package beyond the program's install rules, which `cmake --install`
# leaves as they are. Manual pages are compressed; the copyright file and the changelog, as a
# native package names it, go to the package's documentation folder.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})

# Without the name and time of the original in the header, so the same input gives the same
# package.
function(compress file)
    execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
endfunction()

file(GLOB_RECURSE pages ${root}/share/man/*.[0-9])
foreach(page IN LISTS pages)
    compress(${page})
endforeach()

file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_RUDO_DEBIAN_FILES}/copyright ${doc}/copyright)
file(COPY_FILE ${CPACK_RUDO_DEBIAN_FILES}/changelog ${doc}/changelog)
compress(${doc}/changelog)
