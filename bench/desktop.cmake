# SPDX-License-Identifier: GPL-3.0-or-later
# desktop-bench: Run Analysis in the main window on a 4999-joint girder, end
# to end with the results grids and the display painted.
if(KELVANE_BUILD_UI AND TARGET kelvane_ui)
  add_executable(desktop-bench ${CMAKE_CURRENT_LIST_DIR}/desktop_bench.cpp)
  target_link_libraries(desktop-bench PRIVATE kelvane_ui)
endif()
