# SPDX-License-Identifier: GPL-3.0-or-later
# project-bench: writing and reading the project file of a 4999-joint girder
# with 10 load cases (or as many joints and cases as the arguments say).
add_executable(project-bench ${CMAKE_CURRENT_LIST_DIR}/project_bench.cpp)
target_link_libraries(project-bench PRIVATE kelvane_files)
