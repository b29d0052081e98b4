# SPDX-License-Identifier: GPL-3.0-or-later
# The stiffness equations panel on a large model: figures for opening,
# assembling, restricting, painting and copying.
if(KELVANE_BUILD_UI)
  add_executable(equations-bench ${CMAKE_CURRENT_LIST_DIR}/equations_bench.cpp)
  target_link_libraries(equations-bench PRIVATE kelvane_ui)
endif()
