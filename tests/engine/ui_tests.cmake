# UI toolkit tests (layouts, pointer input, draw list), part of test_engine.
target_sources(test_engine PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/test_drawlist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_frame_pacer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_input.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_layout.cpp
)
