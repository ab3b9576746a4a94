# Real windows on Wayland compositors. Each test starts its own compositor
# (and Xvfb where it needs one) and works in a folder of its own, so they
# take no lock.
foreach(name wayland_start_window virtual_keyboard_window)
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${name}_test.sh
           $<TARGET_FILE:letrivo> $<TARGET_FILE:xclose>)
  set_tests_properties(${name} PROPERTIES LABELS window TIMEOUT 300)
endforeach()
# A whole game by keys and a drag; it needs to know the puzzle.
add_test(NAME wayland_game_window COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wayland_game_window_test.sh
         $<TARGET_FILE:letrivo> $<TARGET_FILE:xclose> $<TARGET_FILE:puzzleat>)
set_tests_properties(wayland_game_window PROPERTIES LABELS window TIMEOUT 300)
