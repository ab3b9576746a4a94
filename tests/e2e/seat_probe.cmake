# A bare Wayland window with the kit's seat, which prints the input it gets,
# under a headless sway typed on by virtual keyboards and under Weston
# nested in an Xvfb of its own; each test owns its compositor.
enable_language(C)
pkg_get_variable(probe_protocols wayland-protocols pkgdatadir)
find_program(PROBE_SCANNER wayland-scanner REQUIRED)
set(probe_xdg_shell ${probe_protocols}/stable/xdg-shell/xdg-shell.xml)
add_custom_command(
  OUTPUT xdg-shell-client-protocol.h xdg-shell-protocol.c
  COMMAND ${PROBE_SCANNER} client-header ${probe_xdg_shell} xdg-shell-client-protocol.h
  COMMAND ${PROBE_SCANNER} private-code ${probe_xdg_shell} xdg-shell-protocol.c
  DEPENDS ${probe_xdg_shell}
  VERBATIM)
add_executable(seat_probe seat_probe.cpp ${CMAKE_CURRENT_BINARY_DIR}/xdg-shell-protocol.c)
target_include_directories(seat_probe PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(seat_probe PRIVATE letrivo_gfx)
foreach(name seat_keys_window seat_pointer_window seat_focus_window)
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${name}_test.sh
           $<TARGET_FILE:seat_probe>)
  set_tests_properties(${name} PROPERTIES LABELS window TIMEOUT 300 ${letrivo_sanitizer_properties})
endforeach()
