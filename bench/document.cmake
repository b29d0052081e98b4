# SPDX-License-Identifier: GPL-3.0-or-later
# document-bench: the document's Run Analysis and End Analysis on a 4999-joint
# girder drawn into the QImage surface, with the redraws each made.
if(KELVANE_BUILD_UI)
  add_executable(document-bench ${CMAKE_CURRENT_LIST_DIR}/document_bench.cpp)
  target_link_libraries(document-bench PRIVATE kelvane_document kelvane_surface)
endif()
