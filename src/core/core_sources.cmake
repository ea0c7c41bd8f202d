# The game core: catalogue, board files, game manager, save file, hints and the daily schedule.
add_library(letterloom_core STATIC
  CoreSceneData.cpp
  GameManager.cpp
  GameManagerBoards.cpp
  GameManagerFlow.cpp
  GameManagerSave.cpp
  JsonValue.cpp
  LenientJsonReader.cpp
  PlayerStats.cpp
  SaveCodec.cpp
  Utilities.cpp
)
letterloom_headers(letterloom_core)
# The game manager drives the board, the screens and the adverts through interfaces of its own
# (PlayBoard, AnswerGrid, GameScreens, PlayerNotice, InterstitialOffer): the layers above implement
# them and the scene builder wires them, so the core links nothing above it.
target_link_libraries(letterloom_core PUBLIC
  letterloom_wordboard
  letterloom_services
  letterloom_engine
  nlohmann_json::nlohmann_json
)
