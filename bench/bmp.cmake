# Saving and loading a 4000 x 4000 canvas with the program's BMP code and Qt's.
add_executable(bench_bmp ${CMAKE_CURRENT_LIST_DIR}/bench_bmp.cpp)
target_link_libraries(bench_bmp PRIVATE veltrane_bmp benchmark::benchmark)
