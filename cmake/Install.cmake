# SPDX-License-Identifier: GPL-3.0-or-later
# Installs like a desktop program: the programs and their manual pages, a launcher entry, its
# icons and AppStream metadata; `cpack -G DEB` makes a Debian package that pulls in the Qt
# libraries it needs.
include(GNUInstallDirs)

set(KORVEL_APP_ID io.github.korvelconfig.KorvelConfig)
set(KORVEL_MAINTAINER "KorvelConfig Developers <korvelconfig-devel@googlegroups.com>")
set(KORVEL_HOMEPAGE "https://korvelconfig.github.io/")
# Debian's name for the package, not the project's spelling that GNUInstallDirs would use.
set(KORVEL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/korvelconfig)

# A manual page goes only with its program, so the programs present decide both.
set(korvel_programs korvelconfig)
foreach(program korvel-sim korvelctl)
  if(TARGET ${program})
    list(APPEND korvel_programs ${program})
  endif()
endforeach()
install(TARGETS ${korvel_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/${KORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig-32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME korvelconfig.png)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/korvelconfig-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        RENAME korvelconfig.png)
# The scenarios belong to the virtual controller: only a build with it ships them.
if(TARGET korvel-sim)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/sim/scenarios/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/korvelconfig/scenarios
          OPTIONAL FILES_MATCHING PATTERN "*.json")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${KORVEL_DOCDIR})
# bash-completion loads a command's file by the command's name when it is first completed.
if(TARGET korvelctl AND UNIX)
  install(FILES ${CMAKE_SOURCE_DIR}/cli/korvelctl.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME korvelctl)
endif()

# Manual pages and the changelog are compressed as Debian wants them: -n keeps the file name and
# time stamp out, so the package has the same bytes whenever it is built.
if(UNIX)
  find_program(KORVEL_GZIP gzip REQUIRED)
  set(korvel_packed)
  function(korvel_gzip source packed)
    add_custom_command(OUTPUT ${packed}
      COMMAND ${KORVEL_GZIP} -9n -c ${source} > ${packed}
      DEPENDS ${source}
      COMMENT "Compressing ${source}")
    set(korvel_packed ${korvel_packed} ${packed} PARENT_SCOPE)
  endfunction()

  foreach(program IN LISTS korvel_programs)
    korvel_gzip(${CMAKE_SOURCE_DIR}/docs/man/${program}.1 ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  korvel_gzip(${CMAKE_SOURCE_DIR}/cmake/debian/changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${KORVEL_DOCDIR})

  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
  add_custom_target(korvel_docs ALL DEPENDS ${korvel_packed})
endif()

set(CPACK_PACKAGE_NAME "korvelconfig")
set(CPACK_PACKAGE_VENDOR "KorvelConfig developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${KORVEL_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KORVEL_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration and diagnostics for Korvel model-railway systems")
# CPack puts the summary above this and indents each line as the control file wants.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "KorvelConfig talks to the central controller of a Korvel digital model-railway\n"
  "system (ZB-E, ZB-K, ZB-N or WZLA) through one serial line, such as a USB-serial\n"
  "adapter. A status scan finds every module with its type, state and version;\n"
  "the program reads and writes the settings of KX-R, KX60 and WZLA-m track\n"
  "modules, GX20 peripheral units and the controller, checks that exactly one\n"
  "track module is master, switches decoder functions from a test panel, and\n"
  "traces every exchange in a message log.\n"
  "\n"
  "The program korvelctl does the same from a terminal or a script: status scan,\n"
  "single settings, a watch on the line, and backup, comparison and restore of\n"
  "every module's settings, with tables or JSON and meaningful exit statuses.\n"
  "\n"
  "A virtual controller with modules of every kind, built in and as the separate\n"
  "program korvel-sim, lets you try every function without a layout.")
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The packaging's own revision; the latest entry of cmake/debian/changelog names the same version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# dpkg-shlibdeps finds the libraries the programs link, with the versions they need; the platform
# plugins are loaded at run time, so no tool finds them. Without dpkg-dev the list is written out.
find_program(KORVEL_SHLIBDEPS dpkg-shlibdeps)
if(KORVEL_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), \
libqt6widgets6 (>= 6.4), libqt6serialport6 (>= 6.4), libqt6svg6 (>= 6.4), libqt6network6 (>= 6.4), \
libmicrohttpd12, libqrencode4, qt6-qpa-plugins")
endif()
# Qt's own Dutch and German texts for standard buttons and file dialogs; the programs' own texts
# are built into them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Stripped programs in the package; debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
include(CPack)
