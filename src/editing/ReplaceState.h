// What one text replacement knows about the range it replaces and the text
// that replaces it, passed between the steps of SetSelTextBuf.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "text/Records.h"

struct TReplacePiece {
  PCChar Text;
  Integer Length;
};

// Positions are absolute (LoPos <= HiPos); paragraph, offset and line
// numbers are those before the edit. StartDyn counts the start paragraph's
// records before LoOff; EndDyn counts the end paragraph's records at or before
// HiOff, so records StartDyn .. EndDyn - 1 of one paragraph lie in the range.
struct TReplaceState {
  std::vector<TReplacePiece> Pieces;  // the new text split at its breaks
  std::string Comp;                   // compensating codes after the last piece
  Integer LoPos = 0, HiPos = 0;
  Integer LoPar = 0, HiPar = 0;
  Integer LoOff = 0, HiOff = 0;
  Integer LoLine = 0, HiLine = 0;     // display lines within their paragraphs
  Integer FirstSelLine = 0, LastSelLine = 0;  // the same as absolute line numbers
  Integer StartDyn = 0, EndDyn = 0;
  DynInfoRec StartState{};
  Boolean DynRemoved = false;
  // Another modification was already waiting for layout (edits inside an
  // update bracket): the paragraph must then be laid out without early stop.
  Boolean HadPendingMod = false;
  Integer Inserted = 0;  // characters inserted: pieces, two per break, compensating codes
  Integer LenDiff = 0, LineDiff = 0, ParDiff = 0;
  Integer NewCount = 1;  // paragraphs that took the place of LoPar .. HiPar
};

RILO_END_EXPORTS
