# SPDX-License-Identifier: GPL-3.0-or-later
# Files the programs read at run time. Icons are compiled in as Qt resources;
# anything else is installed into the data folder, found from the executable
# (see programDataFolder): <prefix>/share/kelvane.
set(KELVANE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kelvane)
