# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged package, before it is packed: strips the
# programs as Debian's dh_strip does, dropping the symbols nothing needs and
# the compiler's .comment and .note sections, which a package does not ship.
find_program(_strip strip REQUIRED)
file(GLOB _programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT _programs)
  message(FATAL_ERROR "no programs staged under ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
foreach(program IN LISTS _programs)
  execute_process(COMMAND "${_strip}" --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${program}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
