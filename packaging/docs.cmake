# The manual pages and the package's changelog and copyright, made at build
# time. The changelog is kept by hand; its newest entry gives the version and
# the date that the other files carry, so a release cannot ship with a
# changelog that belongs to another version.
find_program(GZIP gzip)
if(NOT GZIP)
  message(FATAL_ERROR "gzip compresses the manual pages and the changelog")
endif()

set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^letrivo \\(([^)]+)\\) ")
  message(FATAL_ERROR "${changelog}: the first line is not a Debian changelog entry: ${changelog_head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${changelog}: the newest entry is for ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}; add an entry for ${PROJECT_VERSION}")
endif()
file(STRINGS ${changelog} changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelog_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${changelog}: no date in the newest entry's trailer: ${changelog_trailer}")
endif()
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(month_numbers 01 02 03 04 05 06 07 08 09 10 11 12)
list(FIND month_names ${CMAKE_MATCH_2} month_index)
if(month_index LESS 0)
  message(FATAL_ERROR "${changelog}: ${CMAKE_MATCH_2} in the newest entry's date is not a month")
endif()
list(GET month_numbers ${month_index} month)
set(day ${CMAKE_MATCH_1})
if(day LESS 10)
  set(day 0${day})
endif()
set(LETRIVO_RELEASE_YEAR ${CMAKE_MATCH_3})
set(LETRIVO_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})
string(REGEX REPLACE "^ -- ([^>]*>).*" "\\1" changelog_maintainer "${changelog_trailer}")

# The AppStream metainfo names its newest release too.
file(READ ${LETRIVO_APP_ID}.metainfo.xml metainfo)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/${LETRIVO_APP_ID}.metainfo.xml)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\" date=\"${LETRIVO_RELEASE_DATE}\"")
  message(FATAL_ERROR "${LETRIVO_APP_ID}.metainfo.xml: the newest release is not "
                      "${PROJECT_VERSION} of ${LETRIVO_RELEASE_DATE}, as the changelog says")
endif()

# gzip -n leaves out the name and time stamp, so the same sources always give
# the same bytes, as Debian asks of packaged files.
set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
set(doc_outputs)
function(compressed plain)
  add_custom_command(
    OUTPUT ${plain}.gz
    COMMAND ${GZIP} -9 -n --force --keep ${plain}
    DEPENDS ${plain}
    COMMENT "Compressing ${plain}"
    VERBATIM)
  set(doc_outputs ${doc_outputs} ${plain}.gz PARENT_SCOPE)
endfunction()

foreach(page letrivo letrivo-launcher)
  configure_file(${page}.6.in ${doc_dir}/${page}.6 @ONLY)
  compressed(${doc_dir}/${page}.6)
  install(FILES ${doc_dir}/${page}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
endforeach()

# A build between releases carries a version of its own, and its package's
# changelog an entry for it above the release's, as dpkg and lintian expect.
if(LETRIVO_COMMIT)
  file(READ ${changelog} release_entries)
  file(WRITE ${doc_dir}/changelog
       "letrivo (${LETRIVO_VERSION}) unstable; urgency=medium\n\n"
       "  * Built from the repository at commit ${LETRIVO_COMMIT}, after release "
       "${PROJECT_VERSION}.\n\n"
       " -- ${changelog_maintainer}  ${LETRIVO_COMMIT_DATE}\n\n${release_entries}")
else()
  configure_file(${changelog} ${doc_dir}/changelog COPYONLY)
endif()
compressed(${doc_dir}/changelog)
configure_file(copyright.in ${doc_dir}/copyright @ONLY)
install(FILES ${doc_dir}/changelog.gz ${doc_dir}/copyright DESTINATION ${LETRIVO_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
add_custom_target(letrivo_docs ALL DEPENDS ${doc_outputs})
