// Reformat scheduling: immediate, on-need and background layout, and the one
// update path after a modification.
#include "layout/LayoutMemo.h"

Integer ProgressInterval = 300;

void TRiloLayoutMemo::Reformat() {}
void TRiloLayoutMemo::FormatNow(Integer, Integer, Boolean) {}
void TRiloLayoutMemo::ExtendMods(Integer, Integer, Integer) {}
void TRiloLayoutMemo::RMUpdateBkg(TMessage&) {}
void TRiloLayoutMemo::UpdateModified() {}
void TRiloLayoutMemo::ExtendBackgroundRange(Integer) {}
void TRiloLayoutMemo::Change() {
  if (OnChange) OnChange(this);
}
void TRiloLayoutMemo::setUpdateMode(TUpdateMode Value) { FUpdateMode = Value; }
