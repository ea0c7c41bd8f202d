# The layers as targets: which files each library owns and which libraries it may link. The build
# gives every library an include folder of its own headers (letterloom_headers, cmake/Layers.cmake)
# and the CTest `layers` (tests/check_layers.cmake) checks every include and link against this table.
#
# LETTERLOOM_LAYER_FILES: "target:folder:stems", the folder relative to the repository, the stems
# (file names without .h/.cpp) comma-separated, or * for the folder's files no other entry names.
set(LETTERLOOM_LAYER_FILES
  "letterloom_base:src/engine:Clock,DateTime,Files,Log,Math,Random,Utf8"
  "letterloom_engine_http:src/engine:CurlHttpClient"
  "letterloom_engine:src/engine:*"
  "letterloom_engine_http:src/engine/web:FetchHttpClient"
  "letterloom_engine_sdl:src/engine/web:BrowserPage"
  "letterloom_engine:src/engine/web:*"
  "letterloom_engine_sdl:src/engine/sdl:*"
  "letterloom_services:src/services:*"
  "letterloom_wordboard:src/core:WordBoard,BoardSolver,CatalogueReader,LevelInfo"
  "letterloom_core:src/core:*"
  "letterloom_board:src/board:*"
  "letterloom_generator:src/generator:*"
  "letterloom_generator_scene:src/generator/scene:*"
  "letterloom_ads:src/ads:*"
  "letterloom_ui:src/ui:*"
  "letterloom:src/app:main"
  "letterloom_game:src/app:*"
  "letterloom-boards:tools/boards:main"
  "letterloom_boards_lib:tools/boards:*"
)

# LETTERLOOM_LAYER_LINKS: "target:what it may link directly", comma-separated. A library sees the
# headers of everything below it along these links.
set(LETTERLOOM_LAYER_LINKS
  "letterloom_base:"
  "letterloom_engine:letterloom_base"
  "letterloom_engine_http:letterloom_engine"
  "letterloom_engine_sdl:letterloom_engine"
  "letterloom_services:letterloom_engine"
  "letterloom_wordboard:letterloom_base"
  "letterloom_generator:letterloom_wordboard,letterloom_base"
  "letterloom_generator_scene:letterloom_generator,letterloom_engine"
  "letterloom_core:letterloom_wordboard,letterloom_services,letterloom_engine"
  "letterloom_board:letterloom_core,letterloom_services,letterloom_engine,letterloom_wordboard"
  "letterloom_ads:letterloom_core,letterloom_services"
  "letterloom_ui:letterloom_core,letterloom_board,letterloom_services,letterloom_ads,letterloom_engine"
  "letterloom_game:letterloom_ui,letterloom_core,letterloom_board,letterloom_services,letterloom_ads,letterloom_engine"
  "letterloom:letterloom_game,letterloom_engine_sdl,letterloom_engine_http"
  "letterloom_boards_lib:letterloom_generator"
  "letterloom-boards:letterloom_boards_lib"
)

# The owner of a file: `out` is set to the target owning stem `stem` in `folder`, or "" for none.
function(letterloom_layer_owner folder stem out)
  set(owner "")
  foreach(entry IN LISTS LETTERLOOM_LAYER_FILES)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 entry_folder)
    list(GET parts 2 stems)
    if(NOT entry_folder STREQUAL folder)
      continue()
    endif()
    string(REPLACE "," ";" stems "${stems}")
    if(stem IN_LIST stems)
      set(owner ${target})
      break()
    elseif(stems STREQUAL "*" AND owner STREQUAL "")
      set(owner ${target})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# The direct links `target` may have, as a list.
function(letterloom_layer_links target out)
  set(links "")
  foreach(entry IN LISTS LETTERLOOM_LAYER_LINKS)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 name)
    if(name STREQUAL target)
      list(LENGTH parts count)
      if(count GREATER 1)
        list(GET parts 1 links)
        string(REPLACE "," ";" links "${links}")
      endif()
    endif()
  endforeach()
  set(${out} "${links}" PARENT_SCOPE)
endfunction()
