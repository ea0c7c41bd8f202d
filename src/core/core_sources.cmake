# The game core: catalogue, board files, game manager, save file, hints and the daily schedule.
add_library(letterloom_core STATIC
  CoreSceneData.cpp
  GameManager.cpp
  JsonValue.cpp
  LenientJsonReader.cpp
  PlayerStats.cpp
  Utilities.cpp
)
target_include_directories(letterloom_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
# Board play, the screens and the advert controller are defined after this folder; the game manager
# and they call each other, so the link is resolved once every target exists.
target_link_libraries(letterloom_core PUBLIC
  letterloom_wordboard
  letterloom_services
  letterloom_engine
  $<TARGET_NAME_IF_EXISTS:letterloom_board>
  $<TARGET_NAME_IF_EXISTS:letterloom_ui>
  $<TARGET_NAME_IF_EXISTS:letterloom_ads>
  nlohmann_json::nlohmann_json
)
