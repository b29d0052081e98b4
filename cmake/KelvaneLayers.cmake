# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Checks that no include runs from a lower layer to a higher one: each source
# folder may include only the folders listed for it. Run as a test:
#   cmake -DSOURCE_DIR=<project source> -P KelvaneLayers.cmake

set(seam "platform/messenger.h;platform/headlessmessenger.h")
set(allowed_model model)
set(allowed_analysis analysis model)
set(allowed_files files model)
set(allowed_design design model)
set(allowed_display display analysis model)
set(allowed_exchange exchange design analysis model)
set(allowed_document document exchange display design files analysis model)
set(allowed_platform platform files model)
set(allowed_surface surface display analysis model)
set(allowed_report report exchange display design files analysis model)
set(allowed_ui ui document report surface platform exchange display design files analysis
    model)
set(allowed_gantrix gantrix platform files design analysis model)
set(allowed_app app ui document report surface platform exchange display design files analysis
    model)

set(failures "")
foreach(layer model analysis files design display exchange document platform surface report ui
              gantrix app)
  file(GLOB sources ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" folder "${header}")
      if(folder IN_LIST allowed_${layer} OR header IN_LIST seam)
        continue()
      endif()
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      list(APPEND failures "${name} includes ${header}")
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that run up the layers:\n  ${text}")
endif()
