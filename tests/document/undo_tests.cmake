veltrane_add_test(tst_undo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_undo.cpp LIBS veltrane_undo)
