# SPDX-License-Identifier: GPL-3.0-or-later
# A cross build finds no GoogleTest for its target, so it builds one from the sources that
# Debian's googletest package installs; they name their targets GTest::gtest and GTest::gtest_main
# as find_package(GTest) does.
set(VARNEL_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH
    "GoogleTest sources to build for the target")
if(NOT EXISTS ${VARNEL_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources at ${VARNEL_GTEST_SOURCE} (apt-get install googletest)")
endif()
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VARNEL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its sources are not ours to hold to our warning level.
target_compile_options(gtest PRIVATE -Wno-error)
target_compile_options(gtest_main PRIVATE -Wno-error)
# Listing the tests runs the programs, under wine: leave that to ctest, so that building needs no
# wine and no started wine server.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
