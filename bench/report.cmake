# SPDX-License-Identifier: GPL-3.0-or-later
# report-bench: writes the calculation report of generated girders (200 and
# 4999 joints) to PDF in memory, with full and with shortened tables.
add_executable(report-bench ${CMAKE_CURRENT_LIST_DIR}/report_bench.cpp)
target_link_libraries(report-bench PRIVATE kelvane_report)
