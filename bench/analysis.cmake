# SPDX-License-Identifier: GPL-3.0-or-later
# analysis-bench: times whole analyses of generated trusses, beside Eigen and
# CHOLMOD on the same systems.
add_executable(analysis-bench ${CMAKE_CURRENT_LIST_DIR}/analysis_bench.cpp)
find_package(Eigen3 3.3 REQUIRED NO_MODULE)
target_link_libraries(analysis-bench PRIVATE kelvane_analysis Eigen3::Eigen Cholmod::Cholmod)
