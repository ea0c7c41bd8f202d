# UI toolkit sources of the engine layer (canvas, images, texts, buttons, scroll lists, layouts,
# input dispatch, draw list).
set(LETTERLOOM_ENGINE_UI_SOURCES
  DrawListBuilder.cpp
  EventSystem.cpp
  LayoutPass.cpp
)
