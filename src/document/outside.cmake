# Adapters between the program and the world outside it: printer, message box,
# clipboard and program launcher, behind the seams of Outside.h.
add_library(veltrane_outside STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Outside.h
  ${CMAKE_CURRENT_LIST_DIR}/OutsideImageMime.h
  ${CMAKE_CURRENT_LIST_DIR}/OutsideImageMime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutsideImageDecode.h
  ${CMAKE_CURRENT_LIST_DIR}/OutsideImageDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutsideViewer.h
  ${CMAKE_CURRENT_LIST_DIR}/OutsideViewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealClipboard.h
  ${CMAKE_CURRENT_LIST_DIR}/RealClipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealLauncher.h
  ${CMAKE_CURRENT_LIST_DIR}/RealLauncher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealMessageBox.h
  ${CMAKE_CURRENT_LIST_DIR}/RealMessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealPrinter.h
  ${CMAKE_CURRENT_LIST_DIR}/RealPrinter.cpp
)
target_link_libraries(veltrane_outside PUBLIC Qt6::Widgets Qt6::PrintSupport PRIVATE veltrane_bmp)
target_include_directories(veltrane_outside PUBLIC ${PROJECT_SOURCE_DIR}/src)
