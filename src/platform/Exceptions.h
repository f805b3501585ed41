// The exception classes of the platform. Every failure is reported by throwing
// one of these with a fixed text; nothing is logged.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

#define RILO_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {               \
   public:                                 \
    using Base::Base;                      \
  }

RILO_DECLARE_EXCEPTION(EListError, Exception);
RILO_DECLARE_EXCEPTION(ERangeError, Exception);
RILO_DECLARE_EXCEPTION(EStreamError, Exception);
RILO_DECLARE_EXCEPTION(EFilerError, EStreamError);
RILO_DECLARE_EXCEPTION(EReadError, EFilerError);
RILO_DECLARE_EXCEPTION(EWriteError, EFilerError);
RILO_DECLARE_EXCEPTION(EFOpenError, EStreamError);
RILO_DECLARE_EXCEPTION(EFCreateError, EStreamError);
RILO_DECLARE_EXCEPTION(EOutOfMemory, Exception);
RILO_DECLARE_EXCEPTION(EConvertError, Exception);
RILO_DECLARE_EXCEPTION(EInvalidOperation, Exception);
RILO_DECLARE_EXCEPTION(EInvalidPointer, Exception);
RILO_DECLARE_EXCEPTION(EInvalidCast, Exception);
RILO_DECLARE_EXCEPTION(EComponentError, Exception);
RILO_DECLARE_EXCEPTION(EAbort, Exception);

#undef RILO_DECLARE_EXCEPTION

// Container index checks throw ERangeError "List index out of bounds".
[[noreturn]] void RaiseRangeError();
// Throws EInvalidCast "Invalid class typecast".
[[noreturn]] void RaiseInvalidCast();
// Throws EOutOfMemory "Out of memory".
[[noreturn]] void RaiseOutOfMemory();

RILO_END_EXPORTS
