# Shared build settings and the helpers that declare one library per folder.

add_library(cricket_options INTERFACE)
target_compile_options(cricket_options INTERFACE -Wall -Wextra -Wpedantic)
# g++ 12 reports a false -Wrestrict inside std::string when optimising (its bug 105329).
target_compile_options(cricket_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(CRICKET_WERROR)
  target_compile_options(cricket_options INTERFACE -Werror)
endif()
# Executables record only the shared libraries they use (pkg-config names some that
# nothing of ours calls).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--as-needed")
endif()
if(CRICKET_FUZZ)
  # Every library is instrumented for coverage; the fuzz targets link the fuzzer.
  # clang 14 cannot emit the function-type check inside instrumented coroutines
  # ("Cannot represent a difference across sections"), so that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(CRICKET_SANITIZE)
  target_compile_options(cricket_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(cricket_options INTERFACE -fsanitize=address,undefined)
endif()

# The outside libraries, each found once through pkg-config and used by its imported
# target: cricket::sdl2 (SDL2 itself), cricket::sdl2_image, cricket::sdl2_ttf,
# cricket::sdl2_mixer, cricket::bullet, cricket::imgui, cricket::deflate.
find_package(PkgConfig REQUIRED)
function(cricket_find_package name)
  string(TOUPPER "CRICKET_PKG_${name}" prefix)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
  add_library(cricket::${name} ALIAS PkgConfig::${prefix})
endfunction()
cricket_find_package(sdl2 sdl2)
cricket_find_package(sdl2_image SDL2_image)
cricket_find_package(sdl2_ttf SDL2_ttf)
cricket_find_package(sdl2_mixer SDL2_mixer)
cricket_find_package(bullet bullet)
cricket_find_package(deflate libdeflate)
cricket_find_package(vorbisfile vorbisfile vorbis ogg)

# cricket_library(NAME [DIRS dir...] DEPS ...): one static library made of the .cpp
# files of a folder (by default the current one; and of each detail/ subfolder). Headers are included by their path from the
# repository root: #include "engine/core/log.h".
function(cricket_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/detail/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE cricket_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The time limit of one test case by its label, a few times the longest case's usual time
# under AddressSanitizer on a loaded machine: a case that hangs is ended and fails.
set(CRICKET_TEST_TIMEOUT_unit 30)
set(CRICKET_TEST_TIMEOUT_scene 120)
set(CRICKET_TEST_TIMEOUT_slow 300)

# cricket_tests(FOLDER DEPS ... [TIMEOUT SECONDS] [LABEL unit|scene|slow]): one test executable
# for a folder of tests/, every GoogleTest case registered with CTest; TIMEOUT ends any case that
# runs longer (by default the limit of its label; larger for the folders whose tests would
# block on a FIFO should the code under test be wrong). LABEL (default unit) says what kind of tests they are: unit (fast tests of one part),
# scene (they load the shipped scenes) or slow (whole matches and runs of the program).
function(cricket_tests folder)
  cmake_parse_arguments(ARG "" "TIMEOUT;LABEL" "DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  string(REPLACE "/" "_" target "test_${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  # The engine's module tests say which modules they stand on (modules_under_test.cpp,
  # where they use the engine fixture); the tests of everything above the engine stand
  # on the whole engine.
  set(support test_support)
  if(NOT folder MATCHES "^engine/")
    set(support test_support_engine)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} ${support} test_process GTest::gtest GTest::gtest_main GTest::gmock
                        cricket_options)
  target_compile_definitions(${target} PRIVATE CRICKET_ASSETS_FOR_TESTS="${PROJECT_SOURCE_DIR}/assets")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${CRICKET_TEST_TIMEOUT_${ARG_LABEL}})
  endif()
  set(timeout TIMEOUT ${ARG_TIMEOUT})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "CRICKET_ASSETS=${PROJECT_SOURCE_DIR}/assets" LABELS ${ARG_LABEL} ${timeout})
endfunction()
