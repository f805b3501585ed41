# The shared library as a program loading it sees it: its SONAME carries the
# ABI version, the public API of the installed headers is exported (classes
# with their type information, free functions, global variables) and the
# inside of the library (functions of private headers) is not.
#
# cmake -DLIBRARY=<librilomemo.so.x.y.z> -DSONAME=<expected SONAME> -DNM=<nm> -DREADELF=<readelf>
#       [-DWITH_X11=ON] -P symbols.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${READELF} -d "${LIBRARY}" RESULT_VARIABLE rc OUTPUT_VARIABLE dynamic)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${LIBRARY} failed")
endif()
if(NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[${SONAME}\\]")
  message(FATAL_ERROR "expected the SONAME ${SONAME}:\n${dynamic}")
endif()

execute_process(COMMAND ${NM} -D -C --defined-only "${LIBRARY}" RESULT_VARIABLE rc OUTPUT_VARIABLE symbols)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm -D ${LIBRARY} failed")
endif()
# "<address> <type> <name>" lines; each name is looked for as the start of one.
string(REGEX REPLACE "(^|\n)[0-9a-f]+ [A-Za-z] " "\\1" names "${symbols}")
set(names "\n${names}")

set(exported
    "typeinfo for TRiloMemo"                    # a component, so dynamic_cast and catch work in programs
    "vtable for TRiloMemo"
    "TRiloMemo::TRiloMemo(TComponent*)"
    "TRiloMemo::LoadFromStream(TStream*)"
    "typeinfo for EReadError"                   # exceptions are caught outside the library
    "typeinfo for TRiloToHTML"
    "TRiloMemoPrinter::Print()"                 # an accessory component
    "SaveWindowToPng("
    "WriteBitmapPng("
    "Application"                               # a global variable
    "ProgressInterval")
# Functions declared in private headers only. (A class that an installed
# header declares, even as a forward declaration for a handle type, is public
# with all its members.)
set(hidden
    "WinSys()"                                  # platform/win/WindowState.h
    "LiveWindow("
    "FrameWidth(")
if(WITH_X11)
  list(APPEND hidden "X11KeysymToUnicode(" "TX11Selections::")   # platform/win/X11Display.h
endif()
set(faults "")
foreach(name IN LISTS exported)
  string(FIND "${names}" "\n${name}" at)
  if(at EQUAL -1)
    string(APPEND faults "\n  not exported: ${name}")
  endif()
endforeach()
foreach(name IN LISTS hidden)
  string(FIND "${names}" "\n${name}" at)
  if(NOT at EQUAL -1)
    string(APPEND faults "\n  exported though private: ${name}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${LIBRARY}:${faults}")
endif()
string(REGEX MATCHALL "\n" newlines "${names}")
list(LENGTH newlines n)
message(STATUS "${LIBRARY}: SONAME ${SONAME}, ${n} exported symbols")
