veltrane_add_test(tst_filecommands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filecommands.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptedSeams.h
  LIBS veltrane_files)
