# The layer chain, one folder of src/ per layer, each allowed to use only
# itself and the layers listed after it:
#   app -> game -> {engine, charsys, sound} -> host -> platform
set(ZANTRIO_LAYER_platform platform)
set(ZANTRIO_LAYER_host     host platform)
set(ZANTRIO_LAYER_engine   engine host platform)
set(ZANTRIO_LAYER_charsys  charsys engine host platform)
set(ZANTRIO_LAYER_sound    sound engine host platform)
set(ZANTRIO_LAYER_game     game engine charsys sound host platform)
set(ZANTRIO_LAYER_app      app game engine charsys sound host platform)
set(ZANTRIO_LAYERS platform host engine charsys sound game app)

# Inside the game the rooms (folders of src/game) form a chain the same way:
#   main -> triggers -> screens -> controls -> rules -> data
# data: files, profiles, game data, puzzles, trophies and the game object
# (Game); rules: the game in progress (gameplay) and its rules of play;
# controls: the game's control kinds; screens: the bound screens and the
# adapters that map the rules and the computer contestant onto them;
# triggers: what the screens' events call; main: start-up, the frame loop
# and the wiring of the rooms (ConnectGame). A file at the top of src/game
# belongs to the room named for it below, any other (a folder not listed
# too) to main.
set(ZANTRIO_ROOM_data     data)
set(ZANTRIO_ROOM_rules    rules data)
set(ZANTRIO_ROOM_controls controls rules data)
set(ZANTRIO_ROOM_screens  screens controls rules data)
set(ZANTRIO_ROOM_triggers triggers screens controls rules data)
set(ZANTRIO_ROOM_main     main triggers screens controls rules data)
set(ZANTRIO_ROOMS data rules controls screens triggers main)
set(ZANTRIO_ROOM_OF_Game     data)
set(ZANTRIO_ROOM_OF_gameplay rules)

# The room of a path under src/ inside the game (game/<room>/... or a file
# at game/'s top), into out; empty outside the game.
function(zantrio_room_of path out)
  set(room "")
  if(path MATCHES "^game/([^/]+)/")
    set(room ${CMAKE_MATCH_1})
    if(NOT room IN_LIST ZANTRIO_ROOMS)
      set(room main)
    endif()
  elseif(path MATCHES "^game/([^/.]+)[^/]*$")
    set(room main)
    if(DEFINED ZANTRIO_ROOM_OF_${CMAKE_MATCH_1})
      set(room ${ZANTRIO_ROOM_OF_${CMAKE_MATCH_1}})
    endif()
  endif()
  set(${out} ${room} PARENT_SCOPE)
endfunction()

# Into out: TRUE when <link> is the library (z<layer>) of a layer that
# <layer> may not use, else FALSE (a layer it may use, or no layer's).
function(zantrio_link_goes_up layer link out)
  string(REGEX REPLACE "^z" "" used "${link}")
  if("${used}" IN_LIST ZANTRIO_LAYERS AND NOT "${used}" IN_LIST ZANTRIO_LAYER_${layer})
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Fails the configuration when a layer's library links a library of a layer
# it may not use (the libraries are z<layer>).
function(zantrio_check_layer_links)
  foreach(layer ${ZANTRIO_LAYERS})
    if(NOT TARGET z${layer})
      continue()
    endif()
    get_target_property(type z${layer} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links z${layer} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links z${layer} LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      zantrio_link_goes_up(${layer} "${link}" up)
      if(up)
        message(FATAL_ERROR "layer ${layer} links ${link}: libraries link down the chain only "
                            "(see docs/ARCHITECTURE.md)")
      endif()
    endforeach()
  endforeach()
endfunction()
