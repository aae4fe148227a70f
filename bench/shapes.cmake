add_executable(bench_shapes ${CMAKE_CURRENT_LIST_DIR}/bench_shapes.cpp)
target_link_libraries(bench_shapes PRIVATE veltrane_engine benchmark::benchmark)
