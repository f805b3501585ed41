# The libraries rilomemo links, found through pkg-config, recorded once so that
# the installed CMake package (rilomemoConfig.cmake), the pkg-config file and
# the Debian package ask a user's machine for exactly the same ones.
#
#   rilo_link_pkg(<PREFIX> <PUBLIC|PRIVATE> <module>... [DEB <debian-dev-package>...])
#
# links rilomemo with PkgConfig::<PREFIX> (found here unless an earlier
# pkg_check_modules(<PREFIX> ... IMPORTED_TARGET) found it). PUBLIC is for a
# library that installed headers include (a user compiles against it);
# PRIVATE for one only the library's .cpp files use. A user of the shared
# library then needs the PUBLIC ones alone; a user of the static library needs
# them all to link. DEB names the Debian packages with their development files.

function(rilo_link_pkg prefix scope)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEB")
  set(modules ${arg_UNPARSED_ARGUMENTS})
  if(NOT scope MATCHES "^(PUBLIC|PRIVATE)$" OR NOT modules)
    message(FATAL_ERROR "rilo_link_pkg(${prefix} ${scope} ...): needs PUBLIC or PRIVATE and at least one module")
  endif()
  if(NOT TARGET PkgConfig::${prefix})
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${modules})
  endif()
  target_link_libraries(rilomemo ${scope} PkgConfig::${prefix})
  string(REPLACE ";" " " modules_text "${modules}")
  string(REPLACE ";" "," debs_text "${arg_DEB}")
  set_property(GLOBAL APPEND PROPERTY RILO_PKG_DEPS "${prefix}|${scope}|${modules_text}|${debs_text}")
endfunction()

# The recorded dependencies a user of the library as built must find:
# <out_prefixes> and <out_modules> (parallel lists; modules separated by
# spaces), <out_requires> and <out_requires_private> (pkg-config lines) and
# <out_deb> (Debian development packages).
function(rilo_user_dependencies out_prefixes out_modules out_requires out_requires_private out_deb)
  get_property(deps GLOBAL PROPERTY RILO_PKG_DEPS)
  get_target_property(type rilomemo TYPE)
  set(prefixes "")
  set(module_sets "")
  set(requires "")
  set(requires_private "")
  set(deb "")
  foreach(dep IN LISTS deps)
    string(REPLACE "|" ";" fields "${dep}")
    list(GET fields 0 prefix)
    list(GET fields 1 scope)
    list(GET fields 2 modules)
    list(GET fields 3 debs)
    # The static library carries none of its dependencies: a program needs
    # them all to link. The shared one needs only what its headers use.
    if(scope STREQUAL "PUBLIC" OR type STREQUAL "STATIC_LIBRARY")
      list(APPEND prefixes ${prefix})
      list(APPEND module_sets "${modules}")
      string(APPEND requires " ${modules}")
      string(REPLACE "," ";" debs "${debs}")
      list(APPEND deb ${debs})
    else()
      string(APPEND requires_private " ${modules}")
    endif()
  endforeach()
  string(STRIP "${requires}" requires)
  string(STRIP "${requires_private}" requires_private)
  list(REMOVE_DUPLICATES deb)
  set(${out_prefixes} "${prefixes}" PARENT_SCOPE)
  set(${out_modules} "${module_sets}" PARENT_SCOPE)
  set(${out_requires} "${requires}" PARENT_SCOPE)
  set(${out_requires_private} "${requires_private}" PARENT_SCOPE)
  set(${out_deb} "${deb}" PARENT_SCOPE)
endfunction()
