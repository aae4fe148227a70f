veltrane_add_test(tst_menus SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_menus.cpp LIBS veltrane_shell)
qt_add_executable(shutdown_child ${CMAKE_CURRENT_LIST_DIR}/shutdown_child.cpp)
target_link_libraries(shutdown_child PRIVATE veltrane_shell Qt6::Test)
veltrane_add_test(tst_shutdown SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_shutdown.cpp LIBS Qt6::Core)
target_compile_definitions(tst_shutdown PRIVATE SHUTDOWN_CHILD="$<TARGET_FILE:shutdown_child>")
add_dependencies(tst_shutdown shutdown_child)

# Without a display the program says so in one line instead of aborting.
add_test(NAME no_display_unset
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $<TARGET_FILE:veltrane>)
add_test(NAME no_display_unreachable
  COMMAND env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 $<TARGET_FILE:veltrane>)
set_tests_properties(no_display_unset PROPERTIES
  PASS_REGULAR_EXPRESSION "^veltrane: no display found[^\n]*\n?$")
set_tests_properties(no_display_unreachable PROPERTIES
  PASS_REGULAR_EXPRESSION "^veltrane: cannot reach the display :9999[^\n]*\n?$")
