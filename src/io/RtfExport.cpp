// TRiloToRTF: the RTF of a stretch of the text, with the document shape of
// the memo's own writer (io/RtfStyle.h) broken into the component's lines.
#include <algorithm>
#include <cstdlib>

#include "io/RiloToFormat.h"
#include "platform/win/Clipboard.h"
#include "io/RtfStyle.h"

TRiloToRTF::TRiloToRTF(TComponent* AOwner) : TRiloToFormattedText(AOwner) {}

Cardinal TRiloToRTF::ClipboardFormat() {
  static Cardinal format = 0;
  // Zero marks the format as not yet registered, so a failed registration, which also returns 0,
  // is tried again on the next call.
  if (format == 0) format = RegisterClipboardFormat("Rich Text Format");
  return format;
}

void TRiloToRTF::getFormattedText(TRiloNavigator* Start, TRiloNavigator* Stop, TStream* Stream, TStringList* List) {
  if (!FRiloMemo) return;
  TRiloMemo& memo = *FRiloMemo;
  DoDynHilit(Start, Stop);
  // The navigators may come in either order and lie past the end: positions 40 and 10 in a text of
  // 30 give a = 10, b = 30.
  const Integer a = std::clamp(std::min(Start->Pos, Stop->Pos), 0, memo.TextLength);
  const Integer b = std::clamp(std::max(Start->Pos, Stop->Pos), 0, memo.TextLength);
  ProgressBegin();
  TLineOutput out(Stream, List);
  out.Line(RtfHeader(memo));
  out.Line("{\\colortbl");

  TRtfColorTable colors(memo);
  // The colour table is written ahead of the text, so the records' colours must be gathered before
  // Entries is called.
  if (FDynFormat) VisitRecordsInForce(memo, a, b, [&](const DynInfoRec& R) { colors.AddRecord(R); });
  TStyleWalkState state = StyleStateAt(memo, a);
  const std::string opening = RtfStyleGroup(memo, colors, FDynFormat, state.Static, state.Dyn);
  std::string spacing;
  // With a font size of 10 or -10, a leading of -1 gives 20 * 10 * -1, "\sl-200".
  if (FRTFLeading > 0)
    spacing = "\\sl" + std::to_string(FRTFLeading);
  else if (FRTFLeading < 0)
    spacing = "\\sl" + std::to_string(int64_t(20) * std::abs(memo.getFont()->getSize()) * FRTFLeading);
  out.Line(colors.Entries() + "}" + RtfParagraphFormat(memo) + spacing + opening);

  // The opening group counts as the last one written; escapes do not renew it.
  TRtfBodyWriter body(memo, colors, FDynFormat, false, opening, [&](const std::string& Line, Integer) {
    out.Line(Line);
    ProgressStep();
  });
  WalkStyledText(memo, a, b, FDynFormat, state, body);
  // Appended as a Char because a zero inside the literal would end the string there.
  out.Line(std::string("\\par }") + '\0');
  // Lines still in the buffer would otherwise never reach Stream.
  out.Flush();
  ProgressEnd();
}

void TRiloToRTF::DefineProperties(TFiler* Filer) {
  TRiloToFormattedText::DefineProperties(Filer);
  Filer->DefineInteger(
      "RTFLeading", [this] { return FRTFLeading; }, [this](Integer v) { FRTFLeading = v; }, -1);
}
