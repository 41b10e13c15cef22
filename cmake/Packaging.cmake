# `cpack -G DEB` in a build folder makes rudo_<version>_<arch>.deb from the install rules.
set(CPACK_PACKAGE_NAME rudo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The rudo developers <rudo@example.org>" CACHE STRING
    "The package's Maintainer field")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for video recordings, also while they grow")
set(CPACK_PACKAGE_DESCRIPTION "rudo plays video recordings one file at a time through libvlc,
also while a recorder is still writing them. It steps from one chunk of a
recording to the next, remembers where each file stopped, and hands the
current file to a converter such as ffmpeg.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
if(RUDO_HOME_PAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RUDO_HOME_PAGE})
endif()
# The libraries the program links come from dpkg-shlibdeps; libvlc loads the ASF demuxer and
# decoders, and the outputs that draw into a window, as plugins that no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "vlc-plugin-base, vlc-plugin-video-output")
# The default converter.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)

# The manual page compressed, the copyright file and the changelog, in the package only.
set(CPACK_RUDO_DEBIAN_FILES ${PROJECT_SOURCE_DIR}/resources/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianFiles.cmake)

include(CPack)
