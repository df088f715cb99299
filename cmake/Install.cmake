# `cmake --install` / `make install`: the programs in PREFIX/bin, the shipped program folder
# read-only in PREFIX/share/tavimo, and what the desktop needs to show them in its menus.
include(GNUInstallDirs)
set(TAVIMO_HOMEPAGE "https://tavimo.org" CACHE STRING "The project's home page, named in the AppStream data")

install(TARGETS Tavimo Selvara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS speech-worker RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tavimo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tavimo)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.tavimo.Tavimo.desktop ${CMAKE_SOURCE_DIR}/desktop/org.tavimo.Selvara.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_SOURCE_DIR}/desktop/org.tavimo.Tavimo.metainfo.xml.in
               ${desktop_out}/org.tavimo.Tavimo.metainfo.xml @ONLY)
install(FILES ${desktop_out}/org.tavimo.Tavimo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages, compressed as Debian wants them.
find_program(GZIP gzip REQUIRED)
set(manuals)
foreach(page Tavimo Selvara)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/${page}.6 ${desktop_out}/${page}.6 @ONLY)
  add_custom_command(OUTPUT ${desktop_out}/${page}.6.gz
                     COMMAND ${GZIP} -9 -n -f -k ${desktop_out}/${page}.6
                     DEPENDS ${desktop_out}/${page}.6)
  list(APPEND manuals ${desktop_out}/${page}.6.gz)
endforeach()
add_custom_target(manuals ALL DEPENDS ${manuals})
install(FILES ${manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
