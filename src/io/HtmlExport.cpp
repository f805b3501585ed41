// TRiloToHTML: a stretch of the text as HTML 3.2 markup.
//
// A complete export (offset 0 to the end of the text) is a document:
//   <!DOCTYPE HTML PUBLIC "DOCTYPE">          unless DocType is empty
//   <HTML>  <HEAD>                            with HeadTag
//   <TITLE>TITLE</TITLe>                      unless Title is empty
//   </HEAD>                                   with HeadTag
// A part of the text is a fragment, without those lines. Both go on with
//   <BODY BGCOLOR="#RRGGBB" TEXT="#RRGGBB">   with BodyTag
//   <BASEFONT FACE="FONT" SIZE="n">           with BaseFont
//   <DIV ALIGN=LEFT>                          RIGHT, CENTER (Justified is not exported)
//   TAGS TEXT OF PARAGRAPH 0<BR>              the opening tags first
//   TEXT OF PARAGRAPH 1<BR> ...               tags wherever the style changes
//   CLOSING TAGS                              (an empty line when none are open)
//   </DIV>
// and a complete export ends with </BODY> (BodyTag) and </HTML> (HeadTag).
//
// In the text ">" "<" "&" and the double quote become entities, TAB "&#9;",
// a space followed by a space "&nbsp;"; style codes are not written.
// Styles: inside a dynamic span its Style bits, else the static state; a
// span's foreground (not -1, not clNone, and not a span whose two colours are
// 0, which has no colours) opens a FONT COLOR, else highlighted text gets
// HighlightColor; backgrounds are not exported.
#include <algorithm>

#include "io/HtmlTagStack.h"
#include "io/RiloToFormat.h"
#include "platform/win/Clipboard.h"
#include "io/StyleWalk.h"

namespace {

const char* const kAlignWords[] = {"LEFT", "RIGHT", "CENTER"};

// The characters that are not written as they are.
struct TSpecialChars {
  bool Table[256] = {};
  TSpecialChars() {
    for (unsigned char c : std::string("<>&\" \t")) Table[c] = true;
  }
  bool operator[](unsigned char C) const { return Table[C]; }
};
const TSpecialChars kSpecial;

// Fills the pending buffer with the text and the tags of the styles met, and
// emits one line per paragraph.
class THtmlBodyWriter : public TStyleWalkSink {
 public:
  THtmlBodyWriter(TRiloMemo& Memo, Boolean DynFormat, std::string AltFontTag, std::string& Pending,
                  std::function<void()> EndParagraph)
      : memo_(Memo),
        dynFormat_(DynFormat),
        altFontTag_(std::move(AltFontTag)),
        pending_(Pending),
        endParagraph_(std::move(EndParagraph)) {}

  void ParagraphStart(Integer, const TStyleWalkState& State, const DynInfoRec* Carried) override {
    // A move to the state that already holds writes nothing.
    if (dynFormat_ && State.Dyn != Carried) StyleChange(State);
  }

  void Characters(PCChar Text, Integer Count, Char Next) override {
    Integer from = 0;  // start of the run of characters written as they are
    for (Integer i = 0; i < Count; ++i) {
      const Char c = Text[i];
      if (!kSpecial[static_cast<unsigned char>(c)]) continue;
      // A space stays in the run unless another space follows it.
      if (c == ' ' && (i + 1 < Count ? Text[i + 1] : Next) != ' ') continue;
      pending_.append(Text + from, size_t(i - from));
      from = i + 1;
      switch (c) {
        case '>': pending_ += "&gt;"; break;
        case '<': pending_ += "&lt;"; break;
        case '&': pending_ += "&amp;"; break;
        case '"': pending_ += "&quot;"; break;
        case '\t': pending_ += "&#9;"; break;
        case ' ': pending_ += "&nbsp;"; break;
      }
    }
    pending_.append(Text + from, size_t(Count - from));
  }

  void StyleChange(const TStyleWalkState& State) override {
    const DynInfoRec* d = State.Dyn;
    const bool useDyn = dynFormat_ && d && (d->Style & kDynStyled);
    Byte wanted = useDyn ? Byte(d->Style & 0x3F) : State.Static;
    TColor color = clNone;
    if (useDyn && d->Foregnd != -1 && d->Foregnd != clNone && !(d->Foregnd == 0 && d->Backgnd == 0)) {
      color = d->Foregnd;
      wanted |= kStyleHighlight;
    } else if (wanted & kStyleHighlight) {
      color = memo_.getHighlightColor();
    }
    pending_ += stack_.Transition(wanted, color, altFontTag_);
  }

  void ParagraphEnd(Integer) override { endParagraph_(); }

  // Closes every open tag.
  void Close() { pending_ += stack_.Transition(0, clNone, altFontTag_); }

 private:
  TRiloMemo& memo_;
  Boolean dynFormat_;
  std::string altFontTag_;
  std::string& pending_;
  std::function<void()> endParagraph_;
  THtmlTagStack stack_;
};

}  // namespace

TRiloToHTML::TRiloToHTML(TComponent* AOwner) : TRiloToFormattedText(AOwner) {}

Cardinal TRiloToHTML::ClipboardFormat() {
  static Cardinal format = 0;
  if (format == 0) format = RegisterClipboardFormat("HTML Format");
  return format;
}

std::string TRiloToHTML::SizeToString(Integer FontSize) {
  std::string size;
  if (OnGetSize)
    OnGetSize(this, FontSize, size);
  else
    size = std::to_string(FontSize < 5 ? 0 : FontSize >= 18 ? 7 : (FontSize - 10) / 2 + 3);
  return "\"" + size + "\"";
}

void TRiloToHTML::getFormattedText(TRiloNavigator* Start, TRiloNavigator* Stop, TStream* Stream,
                                   TStringList* List) {
  if (!FRiloMemo) return;
  TRiloMemo& memo = *FRiloMemo;
  DoDynHilit(Start, Stop);
  const Integer a = std::clamp(std::min(Start->Pos, Stop->Pos), 0, memo.TextLength);
  const Integer b = std::clamp(std::max(Start->Pos, Stop->Pos), 0, memo.TextLength);
  const bool complete = a == 0 && b == memo.TextLength;
  ProgressBegin();
  TLineOutput out(Stream, List);
  std::string pending;
  auto emit = [&](const std::string& Text) {
    out.Line(pending + Text);
    pending.clear();
  };

  if (complete) {
    if (!FDocType.empty()) emit("<!DOCTYPE HTML PUBLIC \"" + FDocType + "\">");
    if (FHeadTag) {
      emit("<HTML>");
      emit("<HEAD>");
    }
    if (!FTitle.empty()) emit("<TITLE>" + FTitle + "</TITLe>");
    if (FHeadTag) emit("</HEAD>");
  }
  if (FBodyTag)
    emit("<BODY BGCOLOR=" + HtmlColorText(memo.getColor()) + " TEXT=" + HtmlColorText(memo.getFont()->getColor()) +
         ">");
  if (FBaseFont)
    emit("<BASEFONT FACE=\"" + memo.getFont()->getName() + "\" SIZE=" + SizeToString(memo.getFont()->getSize()) +
         ">");
  emit(std::string("<DIV ALIGN=") + kAlignWords[memo.getAlignment() <= taCenter ? memo.getAlignment() : 0] + ">");

  const std::string altFontTag = "<FONT FACE=\"" + memo.getAltFont()->getName() +
                                 "\" SIZE=" + SizeToString(memo.getAltFont()->getSize()) + ">";
  THtmlBodyWriter body(memo, FDynFormat, altFontTag, pending, [&]() {
    emit("<BR>");
    ProgressStep();
  });
  TStyleWalkState state = StyleStateAt(memo, a);
  body.StyleChange(state);
  WalkStyledText(memo, a, b, FDynFormat, state, body);
  body.Close();
  emit("");
  emit("</DIV>");
  if (complete) {
    if (FBodyTag) emit("</BODY>");
    if (FHeadTag) emit("</HTML>");
  }
  out.Flush();
  ProgressEnd();
}

void TRiloToHTML::DefineProperties(TFiler* Filer) {
  TRiloToFormattedText::DefineProperties(Filer);
  Filer->DefineBoolean(
      "BodyTag", [this] { return FBodyTag; }, [this](bool v) { FBodyTag = v; }, true);
  Filer->DefineBoolean(
      "HeadTag", [this] { return FHeadTag; }, [this](bool v) { FHeadTag = v; }, true);
  Filer->DefineString(
      "Title", [this] { return FTitle; }, [this](const std::string& v) { FTitle = v; }, "RiloToHtml view");
  Filer->DefineBoolean(
      "BaseFont", [this] { return FBaseFont; }, [this](bool v) { FBaseFont = v; }, true);
  Filer->DefineString(
      "DocType", [this] { return FDocType; }, [this](const std::string& v) { FDocType = v; },
      "-//W3C//DTD HTML 3.2 Final//EN");
}
