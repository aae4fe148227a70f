# The program's BMP reader and writer, against the shared BMP test suite and
# hand-made files.
veltrane_add_test(tst_bmpsuite SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bmpsuite.cpp LIBS veltrane_bmp)
veltrane_add_test(tst_bmpdecoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bmpdecoder.cpp LIBS veltrane_bmp)
veltrane_add_test(tst_bmpwrite SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bmpwrite.cpp LIBS veltrane_bmp)
# A hostile file must not hang the reader.
set_tests_properties(tst_bmpsuite tst_bmpdecoder PROPERTIES TIMEOUT 120)
