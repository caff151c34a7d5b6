# Physics on Bullet (Debian's CMake config for Bullet is broken, so it comes through pkg-config).
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
engine_module(engine_physics FOLDERS physics DEPS engine_core PkgConfig::BULLET)
