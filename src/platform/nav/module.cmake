# Navigation on Recast/Detour, which ships no pkg-config file: headers and libraries found by hand.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
engine_module(engine_nav FOLDERS nav
  DEPS engine_physics ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${DETOUR_CROWD_LIBRARY})
target_include_directories(engine_nav PRIVATE ${RECAST_INCLUDE_DIR})
