# Rendering: SDL2 window, OpenGL 3.3 core through libepoxy, PNG screenshots through stb.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::SDL2)
  # Global so that the executable, which calls SDL for window events, sees it too.
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
endif()
if(NOT TARGET PkgConfig::EPOXY)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
endif()
engine_module(engine_render FOLDERS render DEPS engine_core engine_camera engine_particles PkgConfig::SDL2 PkgConfig::EPOXY)
target_include_directories(engine_render SYSTEM PRIVATE /usr/include/stb)
