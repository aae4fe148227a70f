# Tests of the adapters to the outside: printer, clipboard, message box,
# launcher and the clipboard viewer.
set(_outside_support ${PROJECT_SOURCE_DIR}/tests/support)

veltrane_add_test(tst_outside_clipboard
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_outside_clipboard.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tst_outside_images.h
  LIBS veltrane_outside)

veltrane_add_test(tst_outside_programs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_outside_programs.cpp
  LIBS veltrane_outside)

# Printing runs only on a private CUPS server, with and without a queue; the
# wrapper skips (77) when cupsd is not installed.
qt_add_executable(tst_outside_print
  ${CMAKE_CURRENT_LIST_DIR}/tst_outside_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tst_outside_images.h)
target_link_libraries(tst_outside_print PRIVATE Qt6::Test veltrane_outside)
add_test(NAME tst_outside_print_queue
  COMMAND ${_outside_support}/private-cups.sh --
          $<TARGET_FILE:tst_outside_print> printsImageAtItsSizeAtTopLeft)
add_test(NAME tst_outside_print_no_printer
  COMMAND ${_outside_support}/private-cups.sh --no-queue --
          $<TARGET_FILE:tst_outside_print> reportsFailureWithoutPrinter)
set_tests_properties(tst_outside_print_queue tst_outside_print_no_printer PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)

# The X clipboard and the viewer run only on a private X server.
qt_add_executable(tst_outside_x11
  ${CMAKE_CURRENT_LIST_DIR}/tst_outside_x11.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tst_outside_images.h)
target_link_libraries(tst_outside_x11 PRIVATE Qt6::Test veltrane_outside)
target_compile_definitions(tst_outside_x11 PRIVATE
  VELTRANE_CLIPVIEW="$<TARGET_FILE:veltrane-clipview>")
add_dependencies(tst_outside_x11 veltrane-clipview)
add_test(NAME tst_outside_x11
  COMMAND ${_outside_support}/private-xvfb.sh -- $<TARGET_FILE:tst_outside_x11>)
set_tests_properties(tst_outside_x11 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
