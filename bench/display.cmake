# display-bench: one full redraw of a 4999-joint girder into a no-op surface
# and into the QImage surface, and one animation frame of a 1000-joint girder.
if(TARGET kelvane_display)
  add_executable(display-bench ${CMAKE_CURRENT_LIST_DIR}/display_bench.cpp)
  target_link_libraries(display-bench PRIVATE kelvane_display)
  if(KELVANE_BUILD_UI)
    # The image surface on its own, with Qt's Gui module only.
    target_sources(display-bench PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/imagesurface.cpp
      ${PROJECT_SOURCE_DIR}/src/ui/glyphcache.cpp ${PROJECT_SOURCE_DIR}/src/ui/pixelraster.cpp)
    target_link_libraries(display-bench PRIVATE Qt6::Gui)
    target_compile_definitions(display-bench PRIVATE KELVANE_BENCH_IMAGE=1)
  endif()
endif()
