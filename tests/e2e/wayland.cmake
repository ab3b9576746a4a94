# Real windows on Wayland compositors. Each test starts its own compositor
# (and Xvfb where it needs one) and works in a folder of its own, so they
# take no lock.
foreach(name wayland_start_window virtual_keyboard_window wayland_game_window)
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${name}_test.sh
           $<TARGET_FILE:letrivo> $<TARGET_FILE:xclose>)
  set_tests_properties(${name} PROPERTIES LABELS window TIMEOUT 300)
endforeach()
