# The program's own BMP reader and writer. BmpDecoder is toolkit-free so the
# fuzzer can build it alone; BmpFile puts it behind QImage.
add_library(veltrane_bmp STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BmpDecoder.h
  ${CMAKE_CURRENT_LIST_DIR}/BmpDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.h
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp
)
target_include_directories(veltrane_bmp PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(veltrane_bmp PUBLIC Qt6::Gui)
