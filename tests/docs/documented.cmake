# Every class of the component headers is documented and has its page:
#   - each header and page that docs/ComponentHeaders.txt names exists;
#   - each class or struct a header defines at namespace level is named on one
#     of the header's pages;
#   - doxygen, reading the headers as `make docs` does, documents each of them
#     (a class without a comment right above it is reported by name).
#
# cmake -DDOXYGEN=<doxygen> -DSOURCE_DIR=<rilomemo source> -DWORK=<scratch>
#       [-DLIST=<list file> -DHEADER_ROOT=<dir> -DPAGE_ROOT=<dir>]
#       [-DEXPECT_UNDOCUMENTED=<names>] -P documented.cmake
# With EXPECT_UNDOCUMENTED the check passes only when exactly those classes
# are found undocumented (the test of the check itself).
cmake_minimum_required(VERSION 3.20)
if(NOT DOXYGEN)
  message(FATAL_ERROR "doxygen is missing: make deps installs it (Debian package doxygen)")
endif()
if(NOT LIST)
  set(LIST "${SOURCE_DIR}/docs/ComponentHeaders.txt")
endif()
if(NOT HEADER_ROOT)
  set(HEADER_ROOT "${SOURCE_DIR}/src")
endif()
if(NOT PAGE_ROOT)
  set(PAGE_ROOT "${SOURCE_DIR}/docs/pages")
endif()

file(STRINGS "${LIST}" entries REGEX "^[^#]")
set(headers "")
set(faults "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "^([^ \t]+)[ \t]+([^ \t]+)" _ "${entry}")
  set(header "${CMAKE_MATCH_1}")
  set(page "${CMAKE_MATCH_2}")
  if(NOT header OR NOT page)
    string(APPEND faults "\n  ${LIST}: '${entry}' is not 'HEADER PAGE'")
    continue()
  endif()
  if(NOT EXISTS "${HEADER_ROOT}/${header}")
    string(APPEND faults "\n  ${header} is listed but does not exist")
    continue()
  endif()
  if(NOT EXISTS "${PAGE_ROOT}/${page}")
    string(APPEND faults "\n  ${header}: its page ${page} does not exist")
    continue()
  endif()
  file(READ "${PAGE_ROOT}/${page}" text)
  string(APPEND pages_of_${header} "${text}\n")
  if(NOT header IN_LIST headers)
    list(APPEND headers "${header}")
  endif()
endforeach()

set(inputs "")
set(all_classes "")
foreach(header IN LISTS headers)
  file(STRINGS "${HEADER_ROOT}/${header}" lines REGEX "^(class|struct)[ \t]+[A-Za-z_]")
  foreach(line IN LISTS lines)
    if(line MATCHES ";[ \t]*(//.*)?$")
      continue()  # a declaration, not a definition
    endif()
    string(REGEX MATCH "^(class|struct)[ \t]+([A-Za-z_][A-Za-z_0-9]*)" _ "${line}")
    set(name "${CMAKE_MATCH_2}")
    list(APPEND classes_of_${header} "${name}")
    list(APPEND all_classes "${name}")
    string(REGEX MATCH "(^|[^A-Za-z_0-9])${name}([^A-Za-z_0-9]|$)" named "${pages_of_${header}}")
    if(NOT named)
      string(APPEND faults "\n  ${header}: class ${name} is not named on its page")
    endif()
  endforeach()
  string(APPEND inputs " \"${HEADER_ROOT}/${header}\"")
endforeach()
if(NOT all_classes)
  string(APPEND faults "\n  the component headers declare no class (is ${LIST} right?)")
endif()

# Doxygen as `make docs` runs it, producing XML with a file per class; the
# class's own description follows the sections of its members there.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/Doxyfile" "
PROJECT_NAME = rilomemo
OUTPUT_DIRECTORY = \"${WORK}\"
INPUT = ${inputs}
INPUT_FILTER = \"awk -f '${SOURCE_DIR}/docs/doxygen_filter.awk'\"
EXTRACT_ALL = YES
ENABLE_PREPROCESSING = YES
MACRO_EXPANSION = YES
EXPAND_ONLY_PREDEF = YES
PREDEFINED = RILO_BEGIN_EXPORTS= RILO_END_EXPORTS=
GENERATE_HTML = NO
GENERATE_LATEX = NO
GENERATE_XML = YES
QUIET = YES
WARNINGS = NO
")
execute_process(COMMAND "${DOXYGEN}" "${WORK}/Doxyfile" WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/xml/index.xml")
  message(FATAL_ERROR "doxygen failed (${rc}):\n${out}\n${err}")
endif()
file(READ "${WORK}/xml/index.xml" index)

# The text of the class's own brief and detailed description, tags removed.
# A class inside a namespace is NS::name in the index; when classes of that
# name live in several namespaces of the headers, each must be documented.
function(class_description name out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX MATCHALL "refid=\"[^\"]+\" kind=\"(class|struct)\"><name>([A-Za-z_0-9]+::)*${name}</name>"
         found "${index}")
  if(NOT found)
    return()
  endif()
  set(texts "")
  foreach(entry IN LISTS found)
    string(REGEX MATCH "refid=\"([^\"]+)\"" _ "${entry}")
    one_class_description("${CMAKE_MATCH_1}" text)
    if(text STREQUAL "")
      return()
    endif()
    string(APPEND texts "${text}\n")
  endforeach()
  set(${out} "${texts}" PARENT_SCOPE)
endfunction()

function(one_class_description refid out)
  set(${out} "" PARENT_SCOPE)
  file(READ "${WORK}/xml/${refid}.xml" xml)
  string(FIND "${xml}" "</sectiondef>" last REVERSE)
  if(NOT last EQUAL -1)
    string(SUBSTRING "${xml}" ${last} -1 xml)
  endif()
  set(text "")
  foreach(part briefdescription detaileddescription)
    string(FIND "${xml}" "<${part}>" begin)
    string(FIND "${xml}" "</${part}>" end)
    if(begin EQUAL -1 OR end LESS begin)
      continue()
    endif()
    math(EXPR length "${end} - ${begin}")
    string(SUBSTRING "${xml}" ${begin} ${length} piece)
    string(REGEX REPLACE "<[^>]*>" "" piece "${piece}")
    string(APPEND text "${piece}")
  endforeach()
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(undocumented "")
foreach(header IN LISTS headers)
  foreach(name IN LISTS classes_of_${header})
    class_description(${name} description)
    if(description STREQUAL "")
      list(APPEND undocumented "${name}")
      string(APPEND faults "\n  ${header}: class ${name} is not documented (put a comment right above it)")
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECT_UNDOCUMENTED)
  if(NOT "${undocumented}" STREQUAL "${EXPECT_UNDOCUMENTED}")
    message(FATAL_ERROR "expected exactly '${EXPECT_UNDOCUMENTED}' undocumented, found '${undocumented}':${faults}")
  endif()
  message(STATUS "the check found the undocumented class(es) ${undocumented}")
  return()
endif()
if(faults)
  message(FATAL_ERROR "component documentation:${faults}")
endif()
list(LENGTH all_classes n)
message(STATUS "${n} component classes documented: ${all_classes}")
