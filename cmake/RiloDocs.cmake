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

if(RILO_BUILD_TESTS)
  # The code blocks of the reference pages are compiled with the test suite,
  # each as a file of its own against the library's headers, so that a page
  # never shows code the library does not take.
  file(GLOB _rilo_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/pages/*.md)
  # An edited page configures again; a block written unchanged is not rebuilt.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_rilo_pages})
  set(_rilo_examples_dir ${PROJECT_BINARY_DIR}/docs-examples)
  set(_rilo_examples "")
  foreach(_page IN LISTS _rilo_pages)
    get_filename_component(_name ${_page} NAME_WE)
    file(READ ${_page} _text)
    set(_n 0)
    while(TRUE)
      string(FIND "${_text}" "```cpp\n" _begin)
      if(_begin EQUAL -1)
        break()
      endif()
      math(EXPR _begin "${_begin} + 7")
      string(SUBSTRING "${_text}" ${_begin} -1 _text)
      string(FIND "${_text}" "```" _end)
      if(_end EQUAL -1)
        message(FATAL_ERROR "${_page}: a code block that does not end")
      endif()
      string(SUBSTRING "${_text}" 0 ${_end} _code)
      string(SUBSTRING "${_text}" ${_end} -1 _text)
      set(_file ${_rilo_examples_dir}/${_name}_${_n}.cpp)
      file(WRITE ${_file}.new "// From docs/pages/${_name}.md, code block ${_n}.\n${_code}")
      configure_file(${_file}.new ${_file} COPYONLY)
      list(APPEND _rilo_examples ${_file})
      math(EXPR _n "${_n} + 1")
    endwhile()
  endforeach()
  if(_rilo_examples)
    add_library(rilo_docs_examples OBJECT ${_rilo_examples})
    target_link_libraries(rilo_docs_examples PRIVATE rilomemo)
  endif()
endif()
