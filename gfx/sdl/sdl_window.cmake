# The SDL window, built as a module that the game loads only when it opens
# that window: libSDL2 pulls in some forty libraries (sound, X11, GPU), about
# 2.5 MB resident, that a Wayland session must not pay for. The executable
# links no SDL at all.

# Its code, compiled once for the module and for the tests that link it
# straight in. Hidden by default: the module offers its one entry and binds
# its own code to itself.
add_library(letrivo_sdl_objects OBJECT
  sdl/window_backend.cpp
  sdl/sdl_termination.cpp
  sdl/sdl_input.cpp
  sdl/x11_keys.cpp
  sdl/x11_window_gone.cpp
  sdl/window_screen.cpp
  sdl/desktop_scale.cpp
  sdl/video_start.cpp
  sdl/window_fit.cpp
  sdl/window_icon.cpp
  sdl/bus_wait.cpp
  sdl/module_entry.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/icon_png.cpp)
set_target_properties(letrivo_sdl_objects PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(letrivo_sdl_objects PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(letrivo_sdl_objects PUBLIC PkgConfig::SDL2 PkgConfig::CAIRO PkgConfig::X11
  PkgConfig::XKBCOMMON)
target_compile_definitions(letrivo_sdl_objects PRIVATE LETRIVO_APP_ID="${LETRIVO_APP_ID}")

# Beside the game in the build tree, where the game looks first.
add_library(letrivo_sdl_window MODULE)
target_link_libraries(letrivo_sdl_window PRIVATE letrivo_sdl_objects)
set_target_properties(letrivo_sdl_window PROPERTIES PREFIX "" OUTPUT_NAME letrivo-sdl
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Installed in LETRIVO_MODULE_SUBDIR. The game finds it from its own folder
# (bin/ or games/), so that a moved prefix works; the configured prefix's
# path is the last resort.
target_compile_definitions(letrivo_gfx PRIVATE
  LETRIVO_MODULE_FROM_BIN="${LETRIVO_MODULE_FROM_BIN}"
  LETRIVO_MODULE_DIR="${CMAKE_INSTALL_PREFIX}/${LETRIVO_MODULE_SUBDIR}")

# Every executable of the kit offers the module what it calls in the kit,
# and that alone (see the list).
target_link_options(letrivo_gfx INTERFACE
  "LINKER:--dynamic-list=${CMAKE_CURRENT_LIST_DIR}/kit_exports.list")
set_property(TARGET letrivo_gfx APPEND PROPERTY INTERFACE_LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/kit_exports.list)
