# SPDX-License-Identifier: GPL-3.0-or-later
# Steps run by `cmake --install` (through install(CODE)), where the prefix
# is the one of this installation:
#   KELVANE_STEP desktop-entry: writes a desktop entry from its template with
#     Exec naming the installed program, and installs it;
#   KELVANE_STEP caches: rebuilds the mime, desktop-entry and icon caches of
#     the prefix when installing straight into it.

function(_kelvane_full dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

if(KELVANE_STEP STREQUAL "desktop-entry")
  _kelvane_full("${KELVANE_BINDIR}" bindir)
  _kelvane_full("${KELVANE_DATADIR}" datadir)
  set(KELVANE_EXEC "${bindir}/${KELVANE_ENTRY_PROGRAM}")
  # A path with a blank or a character the Exec key reads specially is one
  # quoted argument; "%" is doubled either way.
  string(REPLACE "%" "%%" KELVANE_EXEC "${KELVANE_EXEC}")
  if(KELVANE_EXEC MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" KELVANE_EXEC "${KELVANE_EXEC}")
    string(REPLACE "\\" "\\\\" KELVANE_EXEC "${KELVANE_EXEC}")
    set(KELVANE_EXEC "\"${KELVANE_EXEC}\"")
  endif()
  configure_file("${KELVANE_ENTRY_TEMPLATE}" "${KELVANE_ENTRY_OUTPUT}" @ONLY)
  file(INSTALL "${KELVANE_ENTRY_OUTPUT}" DESTINATION "${datadir}/applications")
elseif(KELVANE_STEP STREQUAL "caches")
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
  endif()
  _kelvane_full("${KELVANE_DATADIR}" datadir)
  find_program(_update_mime update-mime-database)
  find_program(_update_desktop update-desktop-database)
  find_program(_update_icons gtk-update-icon-cache)
  if(_update_mime)
    message(STATUS "Updating: ${datadir}/mime")
    execute_process(COMMAND "${_update_mime}" "${datadir}/mime")
  endif()
  if(_update_desktop)
    message(STATUS "Updating: ${datadir}/applications")
    execute_process(COMMAND "${_update_desktop}" -q "${datadir}/applications")
  endif()
  if(_update_icons)
    message(STATUS "Updating: ${datadir}/icons/hicolor")
    execute_process(COMMAND "${_update_icons}" -q -t -f "${datadir}/icons/hicolor")
  endif()
endif()
