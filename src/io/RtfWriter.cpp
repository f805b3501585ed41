// The memo's own RTF writer: the whole text as one document (shape in
// io/RtfStyle.h), the records read as they stand, nothing parsed first.
#include <string>

#include "io/RtfStyle.h"
#include "io/WriteAll.h"
#include "platform/SysUtils.h"

void TRiloMemo::SaveToRTFStream(TStream* Stream, Boolean DynFormat) {
  TRtfColorTable colors(*this);
  if (DynFormat) VisitRecordsInForce(*this, 0, TextLength, [&](const DynInfoRec& R) { colors.AddRecord(R); });

  std::string out = RtfHeader(*this) + "\r\n";
  out += "{\\colortbl" + colors.Entries() + "}" + RtfParagraphFormat(*this) + "\r\n";
  TStyleWalkState state;
  state.Static = FontStyleBits(*this);
  out += RtfStyleGroup(*this, colors, DynFormat, state.Static, nullptr) + "\r\n";

  const Cardinal begun = GetTickCount();
  Cardinal lastProgress = begun;
  auto flush = [&]() {
    WriteAll(Stream, out);
    out.clear();
  };
  // The opening group does not count as written: the first change of style
  // always writes its group.
  TRtfBodyWriter body(*this, colors, DynFormat, true, std::string(), [&](const std::string& Line, Integer) {
    out += Line;
    out += "\r\n";
    if (out.size() >= (1u << 16)) flush();
    if (OnProgress) {
      const Cardinal now = GetTickCount();
      if (static_cast<int32_t>(now - lastProgress) > ProgressInterval) {
        lastProgress = now;
        flush();
        OnProgress(this);
      }
    }
  });
  WalkStyledText(*this, 0, TextLength, DynFormat, state, body);
  out += "\\par }";
  out += '\0';
  flush();
  if (OnProgress) OnProgress(this);
}
