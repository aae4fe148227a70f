veltrane_add_test(tst_filecommands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filecommands.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptedSeams.h
  LIBS veltrane_files)
veltrane_add_test(tst_editcommands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editcommands.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptedSeams.h
  LIBS veltrane_files)
# The viewer is looked up beside the running program.
add_dependencies(tst_editcommands veltrane-clipview)

# The real file dialog runs only on a private X server.
qt_add_executable(tst_filedialog_x11 ${CMAKE_CURRENT_LIST_DIR}/tst_filedialog_x11.cpp)
target_link_libraries(tst_filedialog_x11 PRIVATE Qt6::Test veltrane_files veltrane_shell)
add_test(NAME tst_filedialog_x11
  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/private-xvfb.sh -- $<TARGET_FILE:tst_filedialog_x11>)
set_tests_properties(tst_filedialog_x11 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
