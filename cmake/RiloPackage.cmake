# Everything a user of the library gets from `make install` or the Debian
# package: the library, its public headers, the rilo program, a CMake package
# (find_package(rilomemo) then rilomemo::rilomemo) and a pkg-config file.
# Both the CMake package and the pkg-config file are relocatable: they find
# the installed tree from where they lie, not from the configured prefix.
include(CMakePackageConfigHelpers)

# Every library rilomemo links must be one a user's machine can be asked for:
# Threads, a plain system library, or a pkg-config module linked through
# rilo_link_pkg (cmake/RiloDependencies.cmake). Anything else would leave the
# installed package naming a target that no user defines.
get_property(_rilo_deps GLOBAL PROPERTY RILO_PKG_DEPS)
set(_rilo_known Threads::Threads)
foreach(_dep IN LISTS _rilo_deps)
  string(REGEX REPLACE "\\|.*" "" _prefix "${_dep}")
  list(APPEND _rilo_known PkgConfig::${_prefix})
endforeach()
get_target_property(_rilo_links rilomemo LINK_LIBRARIES)
get_target_property(_rilo_ilinks rilomemo INTERFACE_LINK_LIBRARIES)
foreach(_item IN LISTS _rilo_links _rilo_ilinks)
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
  if(_item MATCHES "::" AND NOT _item IN_LIST _rilo_known)
    message(FATAL_ERROR "rilomemo links ${_item}, which the installed package cannot find for its users: "
                        "link pkg-config modules through rilo_link_pkg() (cmake/RiloDependencies.cmake)")
  endif()
endforeach()

# Headers: all of src/ but the private ones, in the folders the sources use.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/PrivateHeaders.txt RILO_PRIVATE_HEADERS REGEX "^[^#].*\\.h")
file(GLOB_RECURSE _rilo_headers RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h)
set(RILO_PUBLIC_HEADERS "")
foreach(_h IN LISTS _rilo_headers)
  if(NOT _h IN_LIST RILO_PRIVATE_HEADERS)
    list(APPEND RILO_PUBLIC_HEADERS ${_h})
  endif()
endforeach()

if(NOT RILO_INSTALL)
  return()
endif()

set(RILO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/rilomemo)
install(TARGETS rilomemo EXPORT rilomemoTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(_h IN LISTS RILO_PUBLIC_HEADERS)
  get_filename_component(_dir ${_h} DIRECTORY)
  install(FILES src/${_h} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/rilomemo/${_dir})
endforeach()
if(TARGET rilo)
  install(TARGETS rilo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A rilo linked to the shared library finds it relative to itself, wherever
  # the tree was installed or moved to.
  if(RILO_BUILD_SHARED AND NOT IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    file(RELATIVE_PATH _lib_from_bin /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
    set_target_properties(rilo PROPERTIES INSTALL_RPATH "$ORIGIN/${_lib_from_bin}")
  endif()
endif()

# What a user's machine must provide, as the library was built.
rilo_user_dependencies(RILO_USER_PKG_PREFIXES RILO_USER_PKG_MODULES
                       RILO_PC_REQUIRES RILO_PC_REQUIRES_PRIVATE RILO_DEB_DEV_PACKAGES)

# The CMake package.
install(EXPORT rilomemoTargets NAMESPACE rilomemo:: DESTINATION ${RILO_CMAKE_DIR})
configure_package_config_file(cmake/rilomemoConfig.cmake.in ${PROJECT_BINARY_DIR}/rilomemoConfig.cmake
  INSTALL_DESTINATION ${RILO_CMAKE_DIR})
# Before 1.0 a minor version may break the API; from 1.0 the major one alone.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(_compat SameMinorVersion)
else()
  set(_compat SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rilomemoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${_compat})
install(FILES ${PROJECT_BINARY_DIR}/rilomemoConfig.cmake ${PROJECT_BINARY_DIR}/rilomemoConfigVersion.cmake
  DESTINATION ${RILO_CMAKE_DIR})

# The pkg-config file. Its prefix is found from the file's own folder.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(RILO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(RILO_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(RILO_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}/rilomemo")
else()
  file(RELATIVE_PATH _prefix_from_pc /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" _prefix_from_pc "${_prefix_from_pc}")
  set(RILO_PC_PREFIX "\${pcfiledir}/${_prefix_from_pc}")
  set(RILO_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(RILO_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/rilomemo")
endif()
set(RILO_PC_CFLAGS "")
get_target_property(_defs rilomemo INTERFACE_COMPILE_DEFINITIONS)
foreach(_def IN LISTS _defs)
  if(_def AND NOT _def MATCHES "\\$<")
    string(APPEND RILO_PC_CFLAGS " -D${_def}")
  endif()
endforeach()
if(RILO_BUILD_SHARED)
  set(RILO_PC_LIBS "")
  set(RILO_PC_LIBS_PRIVATE "${CMAKE_THREAD_LIBS_INIT}")
else()
  set(RILO_PC_LIBS " ${CMAKE_THREAD_LIBS_INIT}")
  set(RILO_PC_LIBS_PRIVATE "")
endif()
string(STRIP "${RILO_PC_LIBS}" RILO_PC_LIBS)
if(RILO_PC_LIBS)
  set(RILO_PC_LIBS " ${RILO_PC_LIBS}")
endif()
configure_file(cmake/rilomemo.pc.in ${PROJECT_BINARY_DIR}/rilomemo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/rilomemo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Tests of the package as its users get it (tests/package).
option(RILO_TEST_INSTALLED_HEADERS "The package test also compiles every installed header alone" OFF)
if(RILO_BUILD_TESTS)
  set(RILO_CONSUMER_FLAGS "")
  if(RILO_SANITIZE)
    set(RILO_CONSUMER_FLAGS "-fsanitize=address,undefined -fno-sanitize-recover=all")
  endif()
  add_test(NAME package.InstallAndConsume
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DWORK=${PROJECT_BINARY_DIR}/package-consume -DCXX=${CMAKE_CXX_COMPILER}
                   "-DFLAGS=${RILO_CONSUMER_FLAGS}" -DJOBS=3 -DCHECK_HEADERS=${RILO_TEST_INSTALLED_HEADERS}
                   -P ${PROJECT_SOURCE_DIR}/tests/package/consume.cmake)
  set_tests_properties(package.InstallAndConsume PROPERTIES PROCESSORS 3 TIMEOUT 1200)
  if(RILO_BUILD_SHARED)
    add_test(NAME package.SharedLibrarySymbols
             COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:rilomemo> -DSONAME=$<TARGET_SONAME_FILE_NAME:rilomemo>
                     -DNM=${CMAKE_NM} -DREADELF=${CMAKE_READELF} -DWITH_X11=${RILO_WITH_X11} -P ${PROJECT_SOURCE_DIR}/tests/package/symbols.cmake)
  endif()
endif()

# The Debian package (make deb): everything above under /usr, with the
# run-time libraries it needs found by dpkg-shlibdeps and the development
# packages a program built against it needs recommended.
set(RILO_DEB_MAINTAINER "rilomemo developers <rilomemo@localhost>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rilomemo)
set(CPACK_PACKAGE_VENDOR rilomemo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "styled, highlighting multi-paragraph memo components for C++")
set(CPACK_PACKAGE_DESCRIPTION
    "A C++20 library of text-editing components (TRiloMemo, a memo with inline
static styles, keyword and region highlighting, word-wrapped layout and undo;
RTF and HTML export components), its headers, a CMake package and a
pkg-config file, and the rilo program that converts, renders and exports
texts.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RILO_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
list(APPEND RILO_DEB_DEV_PACKAGES pkg-config)
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS "${RILO_DEB_DEV_PACKAGES}")
include(CPack)
