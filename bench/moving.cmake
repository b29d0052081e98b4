# SPDX-License-Identifier: GPL-3.0-or-later
# moving-bench: times influence lines, a load train's envelope and the lowest
# buckling load factors on generated girders.
add_executable(moving-bench ${CMAKE_CURRENT_LIST_DIR}/moving_bench.cpp)
target_link_libraries(moving-bench PRIVATE kelvane_analysis)
