# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Kelvane like any Linux desktop program (GNUInstallDirs folders):
# the three programs into bin with their man pages; and, with the
# desktop programs, their desktop entries, the .kvn file type
# (shared-mime-info), icons in the hicolor theme and the AppStream metainfo.
# An installed program finds its file type under its prefix and registers
# nothing per user.
#
#   cmake --install build --prefix ~/.local      # or the package: scripts/package.sh

set(KELVANE_DIST_DIR ${PROJECT_SOURCE_DIR}/dist/linux)
set(KELVANE_APP_ID org.kelvane.Kelvane)
set(KELVANE_GANTRIX_ID org.kelvane.Gantrix)

# kelvane-solve always; the desktop programs with the desktop libraries.
set(_kelvane_programs kelvane-solve)
if(KELVANE_BUILD_UI)
  list(APPEND _kelvane_programs kelvane gantrix)
endif()
install(TARGETS ${_kelvane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages, one for each installed program, compressed as Debian has them.
find_program(KELVANE_GZIP gzip REQUIRED)
set(_kelvane_man_pages "")
foreach(program IN LISTS _kelvane_programs)
  set(page ${CMAKE_BINARY_DIR}/dist/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${KELVANE_GZIP} -9nc ${KELVANE_DIST_DIR}/${program}.1 > ${page}
    DEPENDS ${KELVANE_DIST_DIR}/${program}.1 VERBATIM)
  list(APPEND _kelvane_man_pages ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(kelvane_man ALL DEPENDS ${_kelvane_man_pages})

# The bundled example models, to try the program on.
file(GLOB _kelvane_examples ${PROJECT_SOURCE_DIR}/examples/*.kvn)
install(FILES ${_kelvane_examples} DESTINATION ${KELVANE_INSTALL_DATA_DIR}/examples)

# The member design library: materials and section tables.
file(GLOB _kelvane_design_data ${PROJECT_SOURCE_DIR}/share/kelvane/design/*.csv)
install(FILES ${_kelvane_design_data} DESTINATION ${KELVANE_INSTALL_DATA_DIR}/design)

if(NOT KELVANE_BUILD_UI)
  return()
endif()

set(_kelvane_icons
  apps ${KELVANE_APP_ID} ${PROJECT_SOURCE_DIR}/src/ui/icons/kelvane.svg
  apps ${KELVANE_GANTRIX_ID} ${PROJECT_SOURCE_DIR}/src/gantrix/icons/gantrix.svg
  mimetypes application-x-kelvane-file ${PROJECT_SOURCE_DIR}/src/ui/icons/application-x-kelvane-file.svg)
set(_kelvane_icon_sizes 16 22 24 32 48 64 128 256)

# The fixed sizes of the hicolor theme are drawn from the SVGs at build time.
add_executable(render-icon ${KELVANE_DIST_DIR}/render_icon.cpp)
target_link_libraries(render-icon PRIVATE Qt6::Gui)
set_target_properties(render-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
set(_kelvane_pngs "")
while(_kelvane_icons)
  list(POP_FRONT _kelvane_icons context name svg)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context}
          RENAME ${name}.svg)
  foreach(size IN LISTS _kelvane_icon_sizes)
    set(png ${CMAKE_BINARY_DIR}/dist/icons/${size}x${size}/${context}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist/icons/${size}x${size}/${context}
      COMMAND render-icon ${svg} ${size} ${png}
      DEPENDS render-icon ${svg} VERBATIM)
    list(APPEND _kelvane_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context})
  endforeach()
endwhile()
add_custom_target(kelvane_icons ALL DEPENDS ${_kelvane_pngs})

install(FILES ${KELVANE_DIST_DIR}/kelvane-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${KELVANE_MIME_PACKAGE})
install(FILES ${KELVANE_DIST_DIR}/${KELVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entries name the installed programs by their full path, known
# only when installing (cmake --install --prefix may choose another prefix).
foreach(entry ${KELVANE_APP_ID}:kelvane ${KELVANE_GANTRIX_ID}:gantrix)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 id)
  list(GET entry 1 program)
  install(CODE "
    set(KELVANE_STEP desktop-entry)
    set(KELVANE_ENTRY_TEMPLATE \"${KELVANE_DIST_DIR}/${id}.desktop.in\")
    set(KELVANE_ENTRY_OUTPUT \"${CMAKE_BINARY_DIR}/dist/${id}.desktop\")
    set(KELVANE_ENTRY_PROGRAM \"${program}\")
    set(KELVANE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(KELVANE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/KelvaneInstallSteps.cmake\")")
endforeach()

# The manual is compiled into the program; cmake/KelvaneManual.cmake also
# installs its pages as plain files under the documentation folder.

# Last: the desktop's caches, for an installation straight into a prefix
# (a staged one, DESTDIR or a package, leaves them to the package manager).
install(CODE "
  set(KELVANE_STEP caches)
  set(KELVANE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/KelvaneInstallSteps.cmake\")")
