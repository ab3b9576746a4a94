# LETRIVO_VERSION, the version this build carries: the release's own
# (PROJECT_VERSION, as the changelog's newest entry gives it) for a source
# tree without git history and for a checkout of the release's tag
# v<PROJECT_VERSION>. Any other commit gets one that grows with each commit,
# so that a package built later is newer to dpkg and apt, counting every
# commit so that a tag made later cannot make the count fall:
#   <PROJECT_VERSION>+git<commits>.<commit>  after the release's tag, or
#                                           with no release tagged yet
#   <PROJECT_VERSION>~git<commits>.<commit>  where an earlier release is
#                                           tagged and this one not yet:
#                                           older than the release itself
# Sets LETRIVO_COMMIT and LETRIVO_COMMIT_DATE (RFC 2822) beside it for such
# a build.
set(LETRIVO_VERSION ${PROJECT_VERSION})
set(LETRIVO_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  function(letrivo_git out)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${GIT_EXECUTABLE} ${ARGN}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      RESULT_VARIABLE failed
      OUTPUT_VARIABLE text
      ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
      set(text "")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()
  letrivo_git(head rev-parse --short=7 HEAD)
  if(head)
    letrivo_git(commits rev-list --count HEAD)
    letrivo_git(tagged rev-parse --verify --quiet "refs/tags/v${PROJECT_VERSION}^{commit}")
    letrivo_git(full rev-parse HEAD)
    letrivo_git(releases tag --list "v[0-9]*")
    if(NOT tagged STREQUAL full)
      set(after +)
      if(NOT tagged AND releases)
        set(after ~)
      endif()
      set(LETRIVO_VERSION ${PROJECT_VERSION}${after}git${commits}.${head})
      set(LETRIVO_COMMIT ${head})
      letrivo_git(LETRIVO_COMMIT_DATE log -1 --format=%cD HEAD)
    endif()
    # A new commit or checkout configures again, so the version follows it.
    # (Run as a script, by its test, there is no build to configure.)
    foreach(name HEAD logs/HEAD)
      if(CMAKE_SCRIPT_MODE_FILE)
        break()
      endif()
      letrivo_git(path rev-parse --path-format=absolute --git-path ${name})
      if(path AND EXISTS ${path})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
      endif()
    endforeach()
  endif()
endif()
message(STATUS "Letrivo version ${LETRIVO_VERSION}")
