# Builds for another processor with Debian's cross compiler, against the
# libraries sysroot.sh unpacked, and runs the programs built (the tests among
# them) under qemu's user-mode emulator, which finds the target's loader and
# libraries in that folder:
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=linux-gnu.cmake -DVELTRANE_CROSS_TRIPLET=s390x-linux-gnu
#         -DVELTRANE_CROSS_ROOT=<sysroot.sh's DIR>/root ...
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTRANE_CROSS_TRIPLET VELTRANE_CROSS_ROOT)
string(REGEX MATCH "^[^-]+" cpu "${VELTRANE_CROSS_TRIPLET}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cpu})
set(CMAKE_CXX_COMPILER ${VELTRANE_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VELTRANE_CROSS_TRIPLET})

# Libraries, headers and CMake packages from the unpacked folder only; programs
# from the machine.
set(CMAKE_FIND_ROOT_PATH ${VELTRANE_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The toolkit's libraries load others from the folder; the linker follows them there.
set(libraries
  "${VELTRANE_CROSS_ROOT}/usr/lib/${VELTRANE_CROSS_TRIPLET}:${VELTRANE_CROSS_ROOT}/lib/${VELTRANE_CROSS_TRIPLET}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${libraries}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${libraries}")

# moc, rcc and uic are the machine's own.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE host_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${host_multiarch}/cmake)

# qemu looks in the folder when a program opens a file, but not when it asks
# whether one exists, which is how the toolkit looks for its plugin folder:
# that folder is named where it lies.
set(CMAKE_CROSSCOMPILING_EMULATOR env
  QT_PLUGIN_PATH=${VELTRANE_CROSS_ROOT}/usr/lib/${VELTRANE_CROSS_TRIPLET}/qt6/plugins
  qemu-${cpu}-static -L ${VELTRANE_CROSS_ROOT})
