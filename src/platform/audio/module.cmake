# Audio: procedural clips, a two-channel mixer and the SDL output device (dummy driver as fallback).
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::SDL2)
  # Global so that the executable, which calls SDL for window events, sees it too.
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
endif()
engine_module(engine_audio FOLDERS audio DEPS engine_core PkgConfig::SDL2)
