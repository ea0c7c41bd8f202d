# UI toolkit sources of the engine layer (canvas, images, texts, buttons, scroll lists, layouts,
# input dispatch, draw list).
set(LETTERLOOM_ENGINE_UI_SOURCES
  Button.cpp
  Canvas.cpp
  DrawListBuilder.cpp
  EventSystem.cpp
  Layout.cpp
  LayoutPass.cpp
  SafeArea.cpp
  ScreenSpace.cpp
  ScrollList.cpp
)
