# The Debian package (scripts/package.sh: cpack -G DEB). Its library
# dependencies are computed by dpkg-shlibdeps from the installed programs;
# only what the programs load at run time without linking it is named here:
# Qt's window-system plugins and the SVG plugins that draw the icons.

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
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KELVANE_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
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

include(CPack)
