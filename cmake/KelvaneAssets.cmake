# Files the programs read at run time. Icons are compiled in as Qt resources;
# anything else goes into the data folder, found from the executable (see
# programDataFolder): <prefix>/share/kelvane once installed, mirrored in the
# build folder at KELVANE_BUILD_DATA_DIR so that the programs run from the
# build folder find the same files.
set(KELVANE_BUILD_DATA_DIR ${CMAKE_BINARY_DIR}/share/kelvane)
set(KELVANE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kelvane)
