# The few sources that dominate the tests' time, built with -O2 in the debug configuration
# too (their assertions stay: the debug build defines no NDEBUG). Found by profiling the
# suite: the software rasteriser and the frame it draws into, the PNG reader and the
# textures' pixel upload (every drawn test and screenshot), and what the headless runs
# spend their frames and loads in: reading scene files, the scene-wide component walks,
# the input snapshot and the key queries, the GUI's frame start, the physics' transform
# sync, and the JSON parser. That parser is a header's template, whose copy the linker
# takes from whichever object it meets first, so every source that parses JSON is on the
# list. -DCRICKET_DEBUG_OPTIMISED=OFF builds them plain, for stepping through them in a
# debugger.
option(CRICKET_DEBUG_OPTIMISED "Build the hot sources optimised in the debug configuration" ON)
if(CRICKET_DEBUG_OPTIMISED)
  set(optimised_sources
      engine/render/rasteriser.cpp
      engine/render/rasteriser_rectangle.cpp
      engine/render/detail/software_target.cpp
      engine/render/detail/frame_target.cpp
      engine/render/texture.cpp
      engine/assets/png_decoder.cpp
      engine/core/scene_file.cpp
      engine/core/scene_object.cpp
      engine/input/input_system.cpp
      engine/input/input.cpp
      engine/gui/gui_system.cpp
      engine/gui/detail/gui_pass.cpp
      engine/physics/body_sync.cpp
      engine/physics/physics_system.cpp
      engine/base/json_reader.cpp
      engine/os/preferences.cpp
      ui/translator.cpp
      game/batting_controls.cpp)
  foreach(source IN LISTS optimised_sources)
    get_filename_component(folder ${source} DIRECTORY)
    # A file of a detail/ folder belongs to the library of the folder above it.
    string(REGEX REPLACE "/detail$" "" folder ${folder})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}
                                PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Debug>:-O2>")
  endforeach()
endif()
