# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Checks that no include runs from a lower layer to a higher one: each source
# folder may include only the folders listed for it. Run as a test:
#   cmake -DSOURCE_DIR=<project source> -P KelvaneLayers.cmake

# messages, the Qt-free messenger interface, is the lowest layer: every
# folder may include it, and it includes no other.
set(allowed_messages messages)
set(allowed_model model messages)
set(allowed_analysis analysis model messages)
set(allowed_files files model messages)
set(allowed_design design model messages)
set(allowed_display display analysis model messages)
set(allowed_exchange exchange analysis model messages)
set(allowed_teaching teaching analysis model messages)
set(allowed_document document exchange display files analysis model messages)
set(allowed_platform platform files model messages)
set(allowed_surface surface display analysis model messages)
set(allowed_report report teaching exchange display files analysis model messages)
set(allowed_ui ui document report teaching surface platform exchange display files analysis model messages)
set(allowed_gantrix gantrix platform files analysis model messages)
set(allowed_app app ui document report teaching surface platform exchange display files analysis model messages)

set(failures "")
foreach(layer messages model analysis files design display exchange teaching document platform surface
              report ui gantrix app)
  file(GLOB sources ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" folder "${header}")
      if(folder IN_LIST allowed_${layer})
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
