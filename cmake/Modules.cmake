# Helpers that turn source folders into libraries and test folders into test programs.

# game_library(NAME FOLDERS dirs... DEPS libs...): a static library from every .cpp in the folders.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  set(sources "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
  endif()
endfunction()

# engine_module(NAME ...): a game_library that is also part of the `engine` umbrella target.
function(engine_module name)
  game_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ENGINE_MODULES ${name})
endfunction()

# game_test(NAME FOLDER dir DEPS libs...): one GoogleTest program from a test folder.
function(game_test name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_FOLDER}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test environment (offscreen video, dummy audio, renderer threads) comes from the test preset.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
