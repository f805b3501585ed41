# Builds rilomemo from its source tree inside another project, once through
# add_subdirectory and once through FetchContent, and runs render_text linked
# to it there.
#
# cmake -DSOURCE_DIR=<rilomemo source> -DWORK=<scratch> [-DCXX=<compiler>] [-DJOBS=n] -P consume_source.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR OR NOT WORK)
  message(FATAL_ERROR "consume_source.cmake needs -DSOURCE_DIR=... and -DWORK=...")
endif()
if(NOT JOBS)
  set(JOBS 2)
endif()
if(NOT CXX)
  set(CXX c++)
endif()
foreach(via subdirectory fetchcontent)
  set(build "${WORK}/${via}")
  file(REMOVE_RECURSE "${build}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/package/source_consumer" -B "${build}"
                          -DVIA=${via} -DRILO_SOURCE=${SOURCE_DIR} -DCMAKE_CXX_COMPILER=${CXX}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring a project that takes rilomemo by ${via} failed:\n${out}\n${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" --parallel ${JOBS}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building a project that takes rilomemo by ${via} failed:\n${out}\n${err}")
  endif()
  execute_process(COMMAND "${build}/render_text" "${SOURCE_DIR}/samples/sample.txt" "${build}/render.png"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "pixels, 24 paragraphs")
    message(FATAL_ERROR "render_text built with rilomemo by ${via} failed:\n${out}\n${err}")
  endif()
  message(STATUS "rilomemo by ${via}: ${out}")
endforeach()
