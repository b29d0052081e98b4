# SPDX-License-Identifier: GPL-3.0-or-later
# history-bench: the cost of undo steps on a 4999-joint model: a typed cell,
# a list command and a node line as steps, Undo and Redo, and the memory a
# full history holds.
add_executable(history-bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp)
target_link_libraries(history-bench PRIVATE kelvane_document)
