# Rooms: one target per folder of the engine layer (and one for the game's scripts, one for the program),
# whose headers a target reaches only through the rooms it declares. Every source includes headers by
# their path from the repository root ("platform/ui/widgets.h"), but no target has the repository root
# on its include path: each room gets an include root of its own in the build tree, holding links to
# its folders' headers alone, and hands that root on to the targets that depend on it. An include of a
# room that a target does not depend on is not found, so a wrong include fails to compile.
#
#   truckgame_room(NAME [OBJECT|STATIC] FOLDERS folder... [HEADERS_ONLY folder...])
# makes NAME from the .cpp files of the FOLDERS (not their subfolders, which are rooms of their own);
# HEADERS_ONLY folders lend their headers and no sources. Dependencies are declared with
# target_link_libraries as usual: PUBLIC where the room's headers include the other room's, PRIVATE
# where only its sources do.

set(TRUCKGAME_ROOMS_DIR ${PROJECT_BINARY_DIR}/rooms)

function(truckgame_room name)
  cmake_parse_arguments(ROOM "OBJECT;STATIC" "" "FOLDERS;HEADERS_ONLY" ${ARGN})
  set(root ${TRUCKGAME_ROOMS_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  set(sources)
  foreach(folder ${ROOM_FOLDERS} ${ROOM_HEADERS_ONLY})
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(file_name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${file_name} SYMBOLIC)
    endforeach()
  endforeach()
  foreach(folder ${ROOM_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(ROOM_STATIC)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} OBJECT ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${root})
endfunction()
