# SPDX-License-Identifier: GPL-3.0-or-later
# The user manual: the HTML pages, their style sheet and figures under
# docs/manual, compiled into the windows library as the resource folder
# :/manual, so the help window finds them wherever the program runs (build
# folder or installed). Included from the windows library's CMakeLists.
#
# A new page needs only a link from index.html: the help window's contents
# list is made from that page's links, and the tests walk the manual from it.
# Its figures come from manual-shots (docs/make_manual_shots.cpp).

set(kelvane_manual_dir ${PROJECT_SOURCE_DIR}/docs/manual)
file(GLOB_RECURSE kelvane_manual_files CONFIGURE_DEPENDS
     ${kelvane_manual_dir}/*.html ${kelvane_manual_dir}/*.css ${kelvane_manual_dir}/*.json
     ${kelvane_manual_dir}/images/*.png)
qt_add_resources(kelvane_ui kelvane_manual
  PREFIX /manual
  BASE ${kelvane_manual_dir}
  FILES ${kelvane_manual_files})

# Installed as plain files too, for reading in a browser without the program,
# with the project file's JSON Schema beside the page that describes it.
install(DIRECTORY ${kelvane_manual_dir}/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane/manual
        FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "*.png" PATTERN "*.json")
