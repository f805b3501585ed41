# The reference documentation (make docs: doxygen over the README, the pages
# of docs/pages and every installed header) and the test that every class of
# the component headers is documented (docs/ComponentHeaders.txt).
find_program(RILO_DOXYGEN doxygen)

if(RILO_DOXYGEN AND RILO_TOP_LEVEL)
  set(RILO_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
  file(GLOB RILO_DOCS_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/pages/*.md)
  set(RILO_DOCS_PAGES "")
  foreach(_page IN LISTS RILO_DOCS_PAGE_FILES)
    string(APPEND RILO_DOCS_PAGES " \"${_page}\"")
  endforeach()
  set(RILO_DOCS_HEADERS "")
  foreach(_h IN LISTS RILO_PUBLIC_HEADERS)
    string(APPEND RILO_DOCS_HEADERS " \\\n    \"${PROJECT_SOURCE_DIR}/src/${_h}\"")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${RILO_DOCS_OUTPUT}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${RILO_DOXYGEN} ${RILO_DOCS_OUTPUT}/Doxyfile
    COMMAND ${CMAKE_COMMAND} -E echo "reference documentation: ${RILO_DOCS_OUTPUT}/html/index.html"
    WORKING_DIRECTORY ${RILO_DOCS_OUTPUT}
    COMMENT "Generating the reference documentation"
    VERBATIM)
endif()

if(RILO_BUILD_TESTS)
  # Doxygen is part of the test set-up (make deps); without it this test fails
  # and says so, rather than letting the check disappear.
  set(_doxygen "${RILO_DOXYGEN}")
  if(NOT _doxygen)
    set(_doxygen "")
  endif()
  add_test(NAME docs.ComponentClassesDocumented
           COMMAND ${CMAKE_COMMAND} -DDOXYGEN=${_doxygen} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DWORK=${PROJECT_BINARY_DIR}/docs-check -P ${PROJECT_SOURCE_DIR}/tests/docs/documented.cmake)
  add_test(NAME docs.TheCheckSeesAnUndocumentedClass
           COMMAND ${CMAKE_COMMAND} -DDOXYGEN=${_doxygen} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DWORK=${PROJECT_BINARY_DIR}/docs-check-fixture
                   -DLIST=${PROJECT_SOURCE_DIR}/tests/docs/fixture/ComponentHeaders.txt
                   -DHEADER_ROOT=${PROJECT_SOURCE_DIR}/tests/docs/fixture/src
                   -DPAGE_ROOT=${PROJECT_SOURCE_DIR}/tests/docs/fixture/pages
                   -DEXPECT_UNDOCUMENTED=TBare -P ${PROJECT_SOURCE_DIR}/tests/docs/documented.cmake)
endif()
