// Which symbols the library exports.
//
// The library is compiled with -fvisibility=hidden, so a function or class
// defined in a .cpp file (or declared in a header listed in
// cmake/PrivateHeaders.txt) stays inside librilomemo.so. Everything declared
// in an installed header is the public API and is exported: every installed
// header includes this file right after "#pragma once" and wraps its
// declarations (its includes may go inside) between the two macros below:
//
//   #pragma once
//   #include "platform/Export.h"
//   RILO_BEGIN_EXPORTS
//   ...
//   RILO_END_EXPORTS
//
// A class, function or variable declared between them has default
// visibility, and so do its members, vtable and type information, wherever it
// is defined. The static library is built the same way; for it the macros
// change nothing a program linking it can see. The layering tests check that
// every installed header follows this rule.
#pragma once

#define RILO_BEGIN_EXPORTS _Pragma("GCC visibility push(default)")
#define RILO_END_EXPORTS _Pragma("GCC visibility pop")
