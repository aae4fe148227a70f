veltrane_add_test(tst_filecommands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filecommands.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptedSeams.h
  LIBS veltrane_files)
veltrane_add_test(tst_editcommands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editcommands.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptedSeams.h
  LIBS veltrane_files)
# The viewer is looked up beside the running program.
add_dependencies(tst_editcommands veltrane-clipview)
