# SPDX-License-Identifier: GPL-3.0-or-later
# Core libraries are Qt-free. kelvane_core_library() records each one so that
# kelvane_check_core_is_qt_free() can refuse a configuration in which a core
# library links Qt, directly or through another library.

set_property(GLOBAL PROPERTY KELVANE_CORE_LIBRARIES "")

function(kelvane_core_library name)
  add_library(${name} STATIC ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KELVANE_CORE_LIBRARIES ${name})
endfunction()

function(_kelvane_collect_links target out)
  set(result "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${target} ${property})
    if(NOT libs)
      continue()
    endif()
    foreach(lib IN LISTS libs)
      list(APPEND result ${lib})
      if(TARGET ${lib} AND NOT lib MATCHES "Qt")
        _kelvane_collect_links(${lib} sub)
        list(APPEND result ${sub})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(kelvane_check_core_is_qt_free)
  get_property(cores GLOBAL PROPERTY KELVANE_CORE_LIBRARIES)
  foreach(core IN LISTS cores)
    _kelvane_collect_links(${core} links)
    foreach(lib IN LISTS links)
      if(lib MATCHES "Qt")
        message(FATAL_ERROR "Core library ${core} must not link Qt (found ${lib})")
      endif()
    endforeach()
  endforeach()
endfunction()

# Automoc is for the targets that use Qt. On the others it would only add an
# include folder of the build tree to every compile, which makes the same
# source compile differently in each build tree and stops ccache sharing the
# core's objects between them. Called once every target is defined.
function(kelvane_moc_only_with_qt dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _kelvane_collect_links(${target} links)
    if(NOT links MATCHES "Qt")
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    kelvane_moc_only_with_qt(${folder})
  endforeach()
endfunction()
