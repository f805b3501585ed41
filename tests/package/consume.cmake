# Installs a built rilomemo into a scratch prefix, moves the installed tree
# elsewhere (both the CMake package and the pkg-config file must follow it)
# and uses it as another project would:
#   - the examples, configured on their own with find_package(rilomemo),
#     built and run;
#   - find_package with a version: accepted, too new, and a machine without
#     the dependencies' development files;
#   - render_text built from the compiler command line with pkg-config;
#   - with CHECK_HEADERS, every installed header compiled alone against the
#     installed include path.
#
# cmake -DBUILD_DIR=<rilomemo build> -DSOURCE_DIR=<rilomemo source> -DWORK=<scratch>
#       [-DCXX=<compiler>] [-DFLAGS=<extra compile and link flags>] [-DJOBS=n]
#       [-DCHECK_HEADERS=ON] -P consume.cmake
cmake_minimum_required(VERSION 3.20)
foreach(var BUILD_DIR SOURCE_DIR WORK)
  if(NOT ${var})
    message(FATAL_ERROR "consume.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT JOBS)
  set(JOBS 2)
endif()
if(NOT CXX)
  set(CXX c++)
endif()
separate_arguments(FLAG_LIST UNIX_COMMAND "${FLAGS}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "${what} failed (${rc}):\n${cmd}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "expected ${path} in the installed tree")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
run("install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK}/installed")
file(RENAME "${WORK}/installed" "${WORK}/moved")
set(PREFIX "${WORK}/moved")

# What was installed: the package files, the headers but not the private
# ones, the program.
file(GLOB_RECURSE config_files "${PREFIX}/*/rilomemoConfig.cmake")
file(GLOB_RECURSE pc_files "${PREFIX}/*/rilomemo.pc")
list(LENGTH config_files n_config)
list(LENGTH pc_files n_pc)
if(NOT n_config EQUAL 1 OR NOT n_pc EQUAL 1)
  message(FATAL_ERROR "expected one rilomemoConfig.cmake and one rilomemo.pc, found: ${config_files} ${pc_files}")
endif()
get_filename_component(config_dir "${config_files}" DIRECTORY)
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
expect_file("${config_dir}/rilomemoConfigVersion.cmake")
expect_file("${config_dir}/rilomemoTargets.cmake")
expect_file("${PREFIX}/include/rilomemo/editing/Rilomemo.h")
expect_file("${PREFIX}/include/rilomemo/platform/Export.h")
expect_file("${PREFIX}/bin/rilo")
file(STRINGS "${SOURCE_DIR}/cmake/PrivateHeaders.txt" private_headers REGEX "^[^#].*\\.h")
foreach(h IN LISTS private_headers)
  if(EXISTS "${PREFIX}/include/rilomemo/${h}")
    message(FATAL_ERROR "the private header ${h} was installed")
  endif()
endforeach()
file(READ "${pc_files}" pc_text)
if(pc_text MATCHES "${WORK}/installed|${BUILD_DIR}|${SOURCE_DIR}")
  message(FATAL_ERROR "rilomemo.pc names a fixed path:\n${pc_text}")
endif()
run("rilo from the installed tree" "${PREFIX}/bin/rilo" help)

set(sample "${SOURCE_DIR}/samples/sample.txt")

# The examples as a project of their own.
set(examples "${WORK}/examples")
run("configuring the examples against the installed package"
    ${CMAKE_COMMAND} -S "${SOURCE_DIR}/examples" -B "${examples}" -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building the examples" ${CMAKE_COMMAND} --build "${examples}" --parallel ${JOBS})
run("render_text built with CMake" "${examples}/render_text" "${sample}" "${WORK}/cmake_render.png" 480)
if(NOT run_output MATCHES "480 x [0-9]+ pixels, 24 paragraphs in [0-9]+ lines" OR NOT EXISTS "${WORK}/cmake_render.png")
  message(FATAL_ERROR "render_text did not draw the sample: ${run_output}")
endif()
run("memo_window built with CMake" ${CMAKE_COMMAND} -E env RILO_BACKEND=headless
    "${examples}/memo_window" "${sample}" --snapshot "${WORK}/cmake_window.png")
if(NOT run_output MATCHES "640 x 420 window, 24 paragraphs" OR NOT EXISTS "${WORK}/cmake_window.png")
  message(FATAL_ERROR "memo_window did not show the sample: ${run_output}")
endif()

# find_package with versions, and without the dependencies' files.
file(READ "${SOURCE_DIR}/CMakeLists.txt" top)
string(REGEX MATCH "project\\(rilomemo VERSION ([0-9]+)\\.([0-9]+)\\.([0-9]+)" _ "${top}")
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
math(EXPR next_minor "${minor} + 1")
math(EXPR next_major "${major} + 1")
file(MAKE_DIRECTORY "${WORK}/no-pkgconfig")
foreach(probe "${major}.${minor}|found" "${major}.${next_minor}|not found" "${next_major}.0|not found"
              "${major}.${minor}|not found: rilomemo needs the development files of the pkg-config modules cairo|PKG_CONFIG_LIBDIR=${WORK}/no-pkgconfig")
  string(REPLACE "|" ";" probe "${probe}")
  list(GET probe 0 want)
  list(GET probe 1 expected)
  set(env "")
  list(LENGTH probe n)
  if(n GREATER 2)
    list(GET probe 2 env)
  endif()
  file(REMOVE_RECURSE "${WORK}/probe")
  run("find_package(rilomemo ${want})" ${CMAKE_COMMAND} -E env ${env} PKG_CONFIG_PATH=
      ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/package/version_probe" -B "${WORK}/probe"
      -DCMAKE_PREFIX_PATH=${PREFIX} -DWANT=${want} -DCMAKE_CXX_COMPILER=${CXX})
  if(NOT run_output MATCHES "probe: ${expected}")
    message(FATAL_ERROR "find_package(rilomemo ${want}) ${env}: expected '${expected}', got:\n${run_output}")
  endif()
endforeach()

# pkg-config, as a Makefile would use it.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run("pkg-config" ${PKG_CONFIG} --cflags --libs rilomemo)
string(STRIP "${run_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
run("pkg-config libdir" ${PKG_CONFIG} --variable=libdir rilomemo)
string(STRIP "${run_output}" pc_libdir)
get_filename_component(pc_libdir_real "${pc_libdir}" REALPATH)
get_filename_component(pc_dir_parent "${pc_dir}" DIRECTORY)
get_filename_component(pc_dir_parent "${pc_dir_parent}" REALPATH)
if(NOT pc_libdir_real STREQUAL pc_dir_parent)
  message(FATAL_ERROR "pkg-config's libdir ${pc_libdir} is not where the moved library lies (${pc_dir_parent})")
endif()
run("compiling render_text with pkg-config"
    ${CXX} -std=c++20 ${FLAG_LIST} "${SOURCE_DIR}/examples/render_text.cpp" -o "${WORK}/pc_render_text"
    ${pc_flags} "-Wl,-rpath,${pc_libdir}")
run("render_text built with pkg-config" "${WORK}/pc_render_text" "${sample}" "${WORK}/pc_render.png" 300)
if(NOT run_output MATCHES "300 x [0-9]+ pixels" OR NOT EXISTS "${WORK}/pc_render.png")
  message(FATAL_ERROR "render_text (pkg-config) did not draw the sample: ${run_output}")
endif()

# Each installed header compiles alone with the installed include path.
if(CHECK_HEADERS)
  set(hproj "${WORK}/headers")
  file(GLOB_RECURSE headers RELATIVE "${PREFIX}/include/rilomemo" "${PREFIX}/include/rilomemo/*.h")
  set(sources "")
  foreach(h IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${h}" id)
    file(WRITE "${hproj}/src/${id}.cpp" "#include \"${h}\"\n")
    list(APPEND sources "src/${id}.cpp")
  endforeach()
  string(REPLACE ";" " " sources "${sources}")
  file(WRITE "${hproj}/CMakeLists.txt"
       "cmake_minimum_required(VERSION 3.20)\nproject(rilomemo_headers LANGUAGES CXX)\n"
       "find_package(rilomemo REQUIRED)\nadd_library(headers OBJECT ${sources})\n"
       "target_compile_options(headers PRIVATE -Wall -Wextra -Werror)\n"
       "target_link_libraries(headers PRIVATE rilomemo::rilomemo)\n")
  run("configuring the header check" ${CMAKE_COMMAND} -S "${hproj}" -B "${hproj}/build"
      -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_CXX_COMPILER=${CXX})
  run("compiling each installed header alone" ${CMAKE_COMMAND} --build "${hproj}/build" --parallel ${JOBS})
  list(LENGTH headers n_headers)
  message(STATUS "${n_headers} installed headers compile alone")
endif()
message(STATUS "the installed package works from ${PREFIX}")
