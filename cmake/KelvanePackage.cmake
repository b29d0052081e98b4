# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (scripts/package.sh: cpack -G DEB, with Debian's
# hardening flags). Its dependencies are all computed by dpkg-shlibdeps from
# the installed programs: what they load at run time without linking it
# comes with what they link (the xcb and offscreen platform plugins with
# libqt6gui6, the SVG plugins that draw the icons with libqt6svg6).
#
# Beside the programs' own files it holds what Debian asks of a package: the
# copyright (machine-readable) and the changelog under the documentation
# folder, a doc-base entry for the manual and lintian's overrides. The
# programs are stripped as dh_strip does, in cmake/KelvanePackageStrip.cmake.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VENDOR "The Kelvane developers")
set(CPACK_PACKAGE_CONTACT "The Kelvane developers <developers@kelvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analysis of pin-jointed plane trusses by the direct stiffness method")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kelvane.org")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Stage under DESTDIR with the final prefix, so that the desktop entries
# name /usr/bin and no cache of the staging folder is written.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/KelvanePackageStrip.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KELVANE_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, shared-mime-info, desktop-file-utils")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Kelvane is a desktop program for the linear elastic analysis of pin-jointed
plane trusses, for practising engineers and for students of structural
analysis. Joints and members are typed into grids, generated with list
commands or drawn with the mouse; Kelvane shows displacements, reactions,
member forces, stresses and stretches in tables and as drawings, and walks
through the stiffness method step by step.
.
The package holds the desktop program kelvane, the truss generator gantrix
and kelvane-solve, which analyses a model file from the command line.")

set(_kelvane_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane)
set(_kelvane_changelog ${CMAKE_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${_kelvane_changelog}
  COMMAND ${KELVANE_GZIP} -9nc ${KELVANE_DIST_DIR}/changelog > ${_kelvane_changelog}
  DEPENDS ${KELVANE_DIST_DIR}/changelog VERBATIM)
add_custom_target(kelvane_changelog ALL DEPENDS ${_kelvane_changelog})
install(FILES ${KELVANE_DIST_DIR}/copyright ${_kelvane_changelog} DESTINATION ${_kelvane_doc_dir})
install(FILES ${KELVANE_DIST_DIR}/kelvane.doc-base DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc-base
        RENAME kelvane.kelvane-manual)
install(FILES ${KELVANE_DIST_DIR}/kelvane.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kelvane)

include(CPack)
