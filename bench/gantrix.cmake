# SPDX-License-Identifier: GPL-3.0-or-later
# gantrix-bench: times generating the largest trusses Gantrix makes (the work
# left on the window's thread per change) and checking them with Kelvane's
# analysis (the work its worker thread does).
add_executable(gantrix-bench ${CMAKE_CURRENT_LIST_DIR}/gantrix_bench.cpp)
target_link_libraries(gantrix-bench PRIVATE gantrix_core)
