# UI toolkit: retained widgets laid out on canvases, hit-tested headless, drawn through Dear ImGui
# (world-space canvases through a small GL pass of our own, depth-tested).
find_package(PkgConfig REQUIRED)
pkg_check_modules(UI_IMGUI REQUIRED IMPORTED_TARGET imgui)
engine_module(engine_ui FOLDERS ui DEPS engine_core engine_render PkgConfig::UI_IMGUI PkgConfig::EPOXY PkgConfig::SDL2 ${CMAKE_DL_LIBS})
