# SPDX-License-Identifier: GPL-3.0-or-later
# cases-bench: the run of many load cases and combinations on one
# factorisation, on a 4999-joint girder and the lattice.
add_executable(cases-bench ${CMAKE_CURRENT_LIST_DIR}/cases_bench.cpp)
target_link_libraries(cases-bench PRIVATE kelvane_analysis)
