# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one QTest program under the emulator (wine) for ctest, and prints its report: under wine a
# program's output may not reach ctest's pipe, so QTest writes it to a file.
#   cmake -DEMULATOR=<wine> -DPROGRAM=<test.exe> -DREPORT=<file> -P RunQTestUnderWine.cmake
file(REMOVE ${REPORT})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} -o ${REPORT},txt RESULT_VARIABLE status)
if(EXISTS ${REPORT})
  file(READ ${REPORT} report)
  message("${report}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
