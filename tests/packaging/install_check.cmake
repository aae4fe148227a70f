# Installs the build into a fresh prefix and checks that a Linux desktop finds the
# program there: the executable, its desktop entry offering it for BMP files, its
# AppStream data and its icons (scalable and at 32, 48 and 128 pixels), the entry
# and the data passing their validators.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -DAPP_ID=<desktop id>
#         -DDESKTOP_FILE_VALIDATE=<program> -DAPPSTREAMCLI=<program> -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool} not found; scripts/install-deps.sh test installs it")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(status)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(entry "${PREFIX}/share/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
set(icons "${PREFIX}/share/icons/hicolor")
foreach(installed "${PREFIX}/bin/veltrane" "${PREFIX}/bin/veltrane-clipview" "${entry}"
                  "${metainfo}" "${icons}/scalable/apps/veltrane.svg"
                  "${icons}/32x32/apps/veltrane.png" "${icons}/48x48/apps/veltrane.png"
                  "${icons}/128x128/apps/veltrane.png")
  if(NOT EXISTS "${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

file(STRINGS "${entry}" lines ENCODING UTF-8)
foreach(wanted "Exec=veltrane %f" "Icon=veltrane" "Type=Application"
               "MimeType=image/bmp;image/x-bmp;" "Categories=Graphics;2DGraphics;RasterGraphics;")
  if(NOT wanted IN_LIST lines)
    message(FATAL_ERROR "${entry} lacks ${wanted}")
  endif()
endforeach()
foreach(key Name GenericName Comment)
  foreach(language "" "[ja]")
    if(NOT lines MATCHES "(^|;)${key}\\${language}=[^;]")
      message(FATAL_ERROR "${entry} has no ${key}${language}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}" RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${entry} is not a valid desktop entry")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}" RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${metainfo} is not valid AppStream data")
endif()

# A PNG's width and height are the two big-endian words after its IHDR tag.
foreach(size_and_header "32;0000002000000020" "48;0000003000000030" "128;0000008000000080")
  list(GET size_and_header 0 size)
  list(GET size_and_header 1 expected)
  file(READ "${icons}/${size}x${size}/apps/veltrane.png" header OFFSET 16 LIMIT 8 HEX)
  if(NOT header STREQUAL expected)
    message(FATAL_ERROR "the ${size} x ${size} icon is ${header}")
  endif()
endforeach()

# The scalable icon is an SVG drawing on a square.
file(READ "${icons}/scalable/apps/veltrane.svg" drawing)
if(NOT drawing MATCHES "<svg [^>]*viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\""
   OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "the scalable icon is no SVG drawing on a square")
endif()
