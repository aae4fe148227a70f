# The text brush, its font layer and the mapping of the font box's fallback names.
target_sources(veltrane_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DrawingSurface_Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBrush.cpp
)
