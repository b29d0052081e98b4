# SPDX-License-Identifier: GPL-3.0-or-later
# design-bench: the member design of a 4999-joint girder under 10 combinations.
if(TARGET kelvane_design)
  add_executable(design-bench ${CMAKE_CURRENT_LIST_DIR}/design_bench.cpp)
  target_link_libraries(design-bench PRIVATE kelvane_design)
  target_compile_definitions(design-bench PRIVATE
    KELVANE_DESIGN_DATA="${PROJECT_SOURCE_DIR}/share/kelvane/design")
endif()
