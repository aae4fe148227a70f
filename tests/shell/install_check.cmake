# Installs the build into a fresh prefix and checks that a Linux desktop finds the
# program there: the executable, its menu entry and its 32 x 32 icon.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> [-DVALIDATE=<desktop-file-validate>] -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(status)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(entry "${PREFIX}/share/applications/veltrane.desktop")
set(icon "${PREFIX}/share/icons/hicolor/32x32/apps/veltrane.png")
foreach(installed "${PREFIX}/bin/veltrane" "${entry}" "${icon}")
  if(NOT EXISTS "${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

file(STRINGS "${entry}" lines)
foreach(wanted "Exec=veltrane" "Icon=veltrane" "Type=Application")
  if(NOT wanted IN_LIST lines)
    message(FATAL_ERROR "${entry} lacks ${wanted}")
  endif()
endforeach()
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "${entry} is not a valid desktop entry")
  endif()
endif()

# A PNG's width and height are the two big-endian words after its IHDR tag.
file(READ "${icon}" header OFFSET 16 LIMIT 8 HEX)
if(NOT header STREQUAL "0000002000000020")
  message(FATAL_ERROR "the icon is not 32 x 32: ${header}")
endif()
