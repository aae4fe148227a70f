# Circle, polygon and star brushes.
target_sources(veltrane_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CircleBrush.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PolygonBrushes.cpp
)
