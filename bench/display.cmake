# SPDX-License-Identifier: GPL-3.0-or-later
# display-bench: one full redraw of a 4999-joint girder into a no-op surface
# and into the QImage surface, and one animation frame of a 1000-joint girder.
add_executable(display-bench ${CMAKE_CURRENT_LIST_DIR}/display_bench.cpp)
target_link_libraries(display-bench PRIVATE kelvane_display)
if(KELVANE_BUILD_UI)
  # The image surface on its own, with Qt's Gui module only.
  target_link_libraries(display-bench PRIVATE kelvane_surface)
  target_compile_definitions(display-bench PRIVATE KELVANE_BENCH_IMAGE=1)
endif()
