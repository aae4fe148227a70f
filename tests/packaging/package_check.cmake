# Makes the Debian package from the build into WORK, unpacks it there (never
# installing it), and checks its name, its file list, its computed Depends and
# lintian's verdict, and that the unpacked program runs.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -DAPP_ID=<desktop id>
#         -DVERSION=<version> -DLINTIAN=<program> -P package_check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian not found; scripts/install-deps.sh test installs it")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(status)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
run(cpack --config "${BUILD}/CPackConfig.cmake" -B "${WORK}")
run(dpkg --print-architecture)
string(STRIP "${out}" arch)
set(deb "${WORK}/veltrane_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${WORK}/*.deb")
  message(FATAL_ERROR "no ${deb}; made: ${made}")
endif()

# The package holds what a desktop needs and nothing else (no tests, no libraries).
run(dpkg-deb -x "${deb}" "${WORK}/root")
file(GLOB_RECURSE files RELATIVE "${WORK}/root" "${WORK}/root/*")
list(SORT files)
set(expected
  usr/bin/veltrane
  usr/bin/veltrane-clipview
  usr/share/applications/${APP_ID}.desktop
  usr/share/doc/veltrane/changelog.gz
  usr/share/doc/veltrane/copyright
  usr/share/icons/hicolor/128x128/apps/veltrane.png
  usr/share/icons/hicolor/32x32/apps/veltrane.png
  usr/share/icons/hicolor/48x48/apps/veltrane.png
  usr/share/icons/hicolor/scalable/apps/veltrane.svg
  usr/share/man/man1/veltrane-clipview.1.gz
  usr/share/man/man1/veltrane.1.gz
  usr/share/metainfo/${APP_ID}.metainfo.xml)
if(NOT files STREQUAL expected)
  string(REPLACE ";" "\n  " files "${files}")
  message(FATAL_ERROR "the package holds:\n  ${files}")
endif()

# dpkg-shlibdeps found the toolkit's libraries the programs link, and a Japanese
# gothic font is required beside them: without one every caption is empty boxes.
run(dpkg-deb -f "${deb}" Depends)
foreach(library libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 libcups2)
  if(NOT out MATCHES "(^|, )${library} \\(>= [^)]+\\)")
    message(FATAL_ERROR "Depends lacks ${library}: ${out}")
  endif()
endforeach()
if(NOT out MATCHES "(^|, )fonts-ipafont-gothic \\| fonts-japanese-gothic(,|\n|$)")
  message(FATAL_ERROR "Depends lacks a Japanese gothic font: ${out}")
endif()

# The unpacked program answers without a display.
run(env -u DISPLAY -u WAYLAND_DISPLAY "${WORK}/root/usr/bin/veltrane" --version)
if(NOT out MATCHES "^veltrane ${VERSION}\n")
  message(FATAL_ERROR "the unpacked program says: ${out}")
endif()

run("${LINTIAN}" --fail-on error "${deb}")
message(STATUS "lintian:\n${out}")
