# SPDX-License-Identifier: GPL-3.0-or-later
# analysis-bench: times whole analyses of generated Pratt girders.
add_executable(analysis-bench ${CMAKE_CURRENT_LIST_DIR}/analysis_bench.cpp)
target_link_libraries(analysis-bench PRIVATE kelvane_analysis)
