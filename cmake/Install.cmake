# Installs like a desktop program: the binary, a launcher entry and its icons; `cpack -G DEB`
# makes a Debian package that pulls in the Qt libraries it needs.
include(GNUInstallDirs)

install(TARGETS korvelconfig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET korvel-sim)
  install(TARGETS korvel-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig-32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME korvelconfig.png)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        RENAME korvelconfig.png)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/sim/scenarios/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/korvelconfig/scenarios
        OPTIONAL FILES_MATCHING PATTERN "*.json")

set(CPACK_PACKAGE_NAME "korvelconfig")
set(CPACK_PACKAGE_VENDOR "KorvelConfig")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration and diagnostics for Korvel model-railway systems")
set(CPACK_PACKAGE_CONTACT "KorvelConfig maintainers <korvelconfig@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6serialport6 (>= 6.4), qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
