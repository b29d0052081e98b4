# SPDX-License-Identifier: GPL-3.0-or-later
# settings-bench: start-up of the main window and one Open over a settings
# file of 10^6 recent-file entries (or as many as the first argument says).
if(KELVANE_BUILD_UI)
  add_executable(settings-bench ${CMAKE_CURRENT_LIST_DIR}/settings_bench.cpp)
  target_link_libraries(settings-bench PRIVATE kelvane_ui)
  target_compile_definitions(settings-bench PRIVATE
    KELVANE_EXAMPLE="${PROJECT_SOURCE_DIR}/examples/roof-truss.kvn")
endif()
