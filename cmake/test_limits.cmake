# The time limits and the sanitizers' suppressions of every test; included
# before the folders that add tests.
# Every test has a time limit fitted to it, some ten times what it takes
# here, so that a hang fails in seconds and names its test. The sanitizers'
# Debug build runs the same tests up to some five times slower.
if(LETRIVO_SANITIZE)
  set(letrivo_slower 5)
else()
  set(letrivo_slower 1)
endif()

# The build hands the tests of a sanitizer build the leak checker's
# suppressions itself, so that a plain ctest passes. The file is named
# relatively: the checker looks for it in the working folder and then
# beside the program that runs, where letrivo_suppressions_here copies it.
# A program that a test copies for another user to run takes the file
# along (tests/scores/players.h), so no such user needs to read the build
# tree, which may be closed to them. Leak checking is on (its default on
# Linux, said here so that an ASAN_OPTIONS from outside does not turn it off).
set(letrivo_sanitizer_properties "")
if(LETRIVO_SANITIZE)
  set(letrivo_sanitizer_properties ENVIRONMENT "LSAN_OPTIONS=suppressions=lsan.supp:print_suppressions=0"
                                   ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=1")
endif()

# Copies the suppressions beside the programs that this folder builds.
function(letrivo_suppressions_here)
  if(LETRIVO_SANITIZE)
    configure_file(${PROJECT_SOURCE_DIR}/tests/lsan.supp ${CMAKE_CURRENT_BINARY_DIR}/lsan.supp
                   COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endfunction()

# letrivo_time_limit(<out> <seconds>): the limit for a test that takes
# well under <seconds> / 10 here, in this build.
function(letrivo_time_limit out seconds)
  math(EXPR limit "${seconds} * ${letrivo_slower}")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

# letrivo_unit_tests(<target> <seconds> [NO_PRETTY_VALUES] [PROPERTIES ...]):
# registers the cases of a GoogleTest program, each with the time limit
# for <seconds> and the sanitizers' suppressions; PROPERTIES come last, so
# they can override.
function(letrivo_unit_tests target seconds)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NO_PRETTY_VALUES" "" "PROPERTIES")
  letrivo_time_limit(limit ${seconds})
  set(pretty "")
  if(arg_NO_PRETTY_VALUES)
    set(pretty NO_PRETTY_VALUES)
  endif()
  letrivo_suppressions_here()
  # Listing the cases is bounded too, as loosely as a loaded machine needs.
  gtest_discover_tests(${target} ${pretty} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${limit}
                       ${letrivo_sanitizer_properties} ${arg_PROPERTIES})
endfunction()

# letrivo_test_limits(<seconds> <test>...): the same for tests added one by one.
function(letrivo_test_limits seconds)
  letrivo_time_limit(limit ${seconds})
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${limit} ${letrivo_sanitizer_properties})
endfunction()
