# Input: the primary press, right button and keys, from SDL events or a timed script.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::SDL2)
  # Global so that the executable, which calls SDL for window events, sees it too.
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
endif()
engine_module(engine_input FOLDERS input DEPS engine_core PkgConfig::SDL2)
