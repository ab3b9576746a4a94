# The Wayland window's protocols beyond the core one, generated from the
# XML that wayland-protocols installs, and the seat's sources.
enable_language(C)
set(wayland_generated ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${wayland_generated})

function(letrivo_wayland_protocol xml)
  get_filename_component(name ${xml} NAME_WE)
  set(header ${wayland_generated}/${name}-client-protocol.h)
  set(code ${wayland_generated}/${name}-protocol.c)
  add_custom_command(
    OUTPUT ${header} ${code}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml}
    VERBATIM)
  target_sources(letrivo_gfx PRIVATE ${header} ${code})
endfunction()

letrivo_wayland_protocol(${WAYLAND_PROTOCOLS_DIR}/stable/viewporter/viewporter.xml)
letrivo_wayland_protocol(${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
letrivo_wayland_protocol(
  ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-decoration/xdg-decoration-unstable-v1.xml)
# In the staging folder from wayland-protocols 1.31 on; without it the
# window keeps to integer scales.
set(fractional_scale_xml
    ${WAYLAND_PROTOCOLS_DIR}/staging/fractional-scale/fractional-scale-v1.xml)
if(EXISTS ${fractional_scale_xml})
  letrivo_wayland_protocol(${fractional_scale_xml})
  target_compile_definitions(letrivo_gfx PRIVATE LETRIVO_FRACTIONAL_SCALE)
endif()
target_include_directories(letrivo_gfx PRIVATE ${wayland_generated})

# Every source of the folder: the window's and the seat's.
file(GLOB wayland_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/wayland/*.cpp)
target_sources(letrivo_gfx PRIVATE ${wayland_sources})
target_link_libraries(letrivo_gfx PRIVATE PkgConfig::WAYLAND)
