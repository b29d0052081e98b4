# Files the program ships beside its executables: the icon that the file-type
# association and the about box name. Copied into the bin folder at configure
# time (and again whenever the icon changes), as an installed program would
# have it in its own folder.

configure_file(${PROJECT_SOURCE_DIR}/src/ui/icons/Kelvane.ico
               ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Kelvane.ico COPYONLY)
