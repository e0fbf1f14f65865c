# SPDX-License-Identifier: GPL-3.0-or-later
# varnel.exe: a window program (no console), one file that needs no DLL beside it, with the
# program's icon and its version as resources.
enable_language(RC)
set_target_properties(varnel PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(varnel PRIVATE -static -static-libgcc -static-libstdc++)

# The icon is drawn by the code that draws the window's icon, run under the emulator (wine).
add_executable(icon_tool ${CMAKE_CURRENT_LIST_DIR}/icon_tool.cpp)
target_link_libraries(icon_tool PRIVATE varnel_app)
set(VARNEL_ICON_FILE ${CMAKE_CURRENT_BINARY_DIR}/windows/varnel.ico)
add_custom_command(OUTPUT ${VARNEL_ICON_FILE}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:icon_tool> ${VARNEL_ICON_FILE}
          16 20 24 32 40 48 64 256
  DEPENDS icon_tool VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/varnel.rc.in ${CMAKE_CURRENT_BINARY_DIR}/windows/varnel.rc @ONLY)
target_sources(varnel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows/varnel.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/windows/varnel.rc PROPERTIES
  OBJECT_DEPENDS ${VARNEL_ICON_FILE})
