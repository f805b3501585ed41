// The printer's exception class and its fixed texts.
#pragma once
#include "platform/Export.h"
// Gives printing code one exception type, EPrinter, which takes over Exception's constructors so
// callers can catch printing failures apart from others, and keeps the message texts as shared
// constants, so each is worded in one place.
RILO_BEGIN_EXPORTS

#include "platform/Exceptions.h"

class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* kPrintingText = "Printing in progress";
inline constexpr const char* kNotPrintingText = "Printer is not currently printing";
inline constexpr const char* kInvalidPrinterText = "Printer selected is not valid";
inline constexpr const char* kSpoolerStartText = "Cannot start the print spooler";
inline constexpr const char* kSpoolerRefusedText = "The print spooler did not accept the document";
inline constexpr const char* kPdfWriteText = "Cannot write the printed document";

RILO_END_EXPORTS
