veltrane_add_test(tst_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedPrinterFonts.h LIBS veltrane_shell)
veltrane_add_test(tst_panels SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedPrinterFonts.h LIBS veltrane_shell)

# The real default printer, on a private CUPS server with a queue and without one;
# the wrapper skips (77) when cupsd is not installed.
qt_add_executable(tst_printerfonts ${CMAKE_CURRENT_LIST_DIR}/tst_printerfonts.cpp)
target_link_libraries(tst_printerfonts PRIVATE Qt6::Test veltrane_shell)
add_test(NAME tst_printerfonts_queue
  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/private-cups.sh --
          $<TARGET_FILE:tst_printerfonts> aDefaultPrinterOffersTheInstalledFamilies)
add_test(NAME tst_printerfonts_no_printer
  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/private-cups.sh --no-queue --
          $<TARGET_FILE:tst_printerfonts> withoutAPrinterThereAreNoFonts)
set_tests_properties(tst_printerfonts_queue tst_printerfonts_no_printer PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)

# cmake --install puts the program, its desktop entry and its icon where a desktop
# looks for them.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
add_test(NAME install_layout
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
          -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/installed
          -DVALIDATE=${DESKTOP_FILE_VALIDATE}
          -P ${CMAKE_CURRENT_LIST_DIR}/install_check.cmake)
