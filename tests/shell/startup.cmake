veltrane_add_test(tst_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedPrinterFonts.h LIBS veltrane_shell)
veltrane_add_test(tst_panels SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedPrinterFonts.h LIBS veltrane_shell)
