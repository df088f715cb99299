# `make package`: a Debian package of everything `make install` installs, under /usr. Runtime
# libraries come from the binaries (dpkg-shlibdeps); the data and plug-ins the program opens by
# name are listed here.
set(TAVIMO_MAINTAINER "The Tavimo developers <developers@tavimo.org>" CACHE STRING "The package's maintainer")

set(doc_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${doc_out}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${doc_out}/changelog @ONLY)
add_custom_command(OUTPUT ${doc_out}/changelog.gz
                   COMMAND ${GZIP} -9 -n -f -k ${doc_out}/changelog DEPENDS ${doc_out}/changelog)
add_custom_target(package_docs ALL DEPENDS ${doc_out}/changelog.gz)
install(FILES ${doc_out}/copyright ${doc_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavimo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "box-pushing puzzle and play room for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavimo is a desktop toy for young children with a Simplified Chinese
interface: a box-pushing puzzle whose window is also a play room, two level
editors, a speech trainer with a talking face, and a 65-key piano with a
built-in song. Selvara, its launcher, shows a message board.

Each child's records and designed levels are kept in a folder of their own.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVIMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVIMO_HOMEPAGE}")
# Not games: Debian keeps that section for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The voice data, the libraries opened at run time (not found by shlibdeps), the piano's
# soundfont, the fonts the windows name, the standard buttons in Chinese, the board's database
# driver and the browser's helper process.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "espeak-ng-data, libfluidsynth3, libasound2, libpulse0, libsndfile1, libsoxr0, timgm6mb-soundfont | fluid-soundfont-gm, fonts-wqy-zenhei, fonts-arphic-ukai, fonts-liberation2, qt6-translations-l10n, libqt6sql6-sqlite, libqt6webenginecore6-bin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
