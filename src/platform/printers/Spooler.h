// The system print spooler, reached through its command-line programs: lp
// to hand over a document, lpstat to list the queues. Programs are run from
// an absolute path with an argument vector (no shell), and waited for.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Types.h"

struct TProgramResult {
  bool Started = false;  // false: the program could not be run at all
  int ExitStatus = -1;   // the exit code; -1 when it ended by a signal
  std::string Output;    // what it wrote to standard output, when captured
};

// Runs Program (an absolute path) with Arguments (argv[1] ...), standard
// input from /dev/null, standard error discarded, standard output captured
// or discarded; returns once the program has ended and has been reaped.
TProgramResult RunProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                          bool CaptureOutput);

struct TSpoolJob {
  std::string Queue;    // the destination
  std::string Title;    // shown in the queue
  std::string File;     // absolute path of the PDF to print
  Integer Copies = 1;
  Boolean Collate = true;
  std::string Media;    // the spooler's media name ("A4"), empty for the queue's default
};

// The arguments that hand Job to lp.
std::vector<std::string> LpArguments(const TSpoolJob& Job);
// Hands the job to the spooler; EPrinter "Cannot start the print spooler" or
// "The print spooler did not accept the document" on failure.
void SubmitToSpooler(const std::string& LpPath, const TSpoolJob& Job);
// The queue names lpstat reports (none when it cannot be run).
std::vector<std::string> ListSpoolerQueues(const std::string& LpstatPath);

RILO_END_EXPORTS
