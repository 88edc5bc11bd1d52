# The game's record and globals are the game's to change: outside the game
# (app/, controls/, textcontrol/) no source includes their header (vorbix.h
# in app/) but the game's white-box tests (tests/game); the hosts read the
# game through its probe (app/vorbix_probe.h).
#   cmake -DSOURCE=<source tree> -P game_record_private.cmake
cmake_minimum_required(VERSION 3.25)

set(include_pattern "#[ \t]*include[ \t]*[\"<](\\./)?app/vorbix\\.h[\">]")
set(game_folders app controls textcontrol)
set(white_box_tests tests/game)
# Build trees and what a tool fetched are not sources.
set(not_sources build out node_modules)

# The pattern must still find the probe's own include, or it finds nothing.
file(STRINGS ${SOURCE}/app/vorbix_probe.cpp found REGEX "${include_pattern}")
if(NOT found)
  message(FATAL_ERROR "app/vorbix_probe.cpp: no include of the game's header matched")
endif()

set(includers "")
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(top ${tops})
  if(NOT IS_DIRECTORY ${SOURCE}/${top} OR top IN_LIST game_folders OR top IN_LIST not_sources
     OR top MATCHES "^[.]")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE}
    ${SOURCE}/${top}/*.cpp ${SOURCE}/${top}/*.cc ${SOURCE}/${top}/*.c ${SOURCE}/${top}/*.h
    ${SOURCE}/${top}/*.hpp ${SOURCE}/${top}/*.inc)
  foreach(source ${sources})
    file(STRINGS ${SOURCE}/${source} found REGEX "${include_pattern}")
    get_filename_component(folder ${source} DIRECTORY)
    if(found AND NOT folder STREQUAL white_box_tests)
      list(APPEND includers ${source})
    endif()
  endforeach()
endforeach()

if(includers)
  list(JOIN includers "\n  " list)
  message(FATAL_ERROR "outside the game these include the header of its record (vorbix.h in "
                      "app/); read the game through app/vorbix_probe.h instead (or add the read "
                      "there):\n  ${list}")
endif()
