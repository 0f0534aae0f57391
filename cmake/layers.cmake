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
      string(REGEX REPLACE "^z" "" used "${link}")
      if("${used}" IN_LIST ZANTRIO_LAYERS AND NOT "${used}" IN_LIST ZANTRIO_LAYER_${layer})
        message(FATAL_ERROR "layer ${layer} links ${link}: libraries link down the chain only "
                            "(see docs/ARCHITECTURE.md)")
      endif()
    endforeach()
  endforeach()
endfunction()
