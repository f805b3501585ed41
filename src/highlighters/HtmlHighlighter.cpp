/*
 * Owns the eleven attribute sets of the HTML highlighter, gives them their default looks, and
 * streams them with the XMLSyntax switch. A change to a set or to the switch ends in DesignChange.
 * The recogniser reads the sets when it builds records, so colours and styles are copied into each
 * record at that moment.
 */
#include "highlighters/HtmlHighlighter.h"

#include "highlighters/HtmlElements.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

namespace {

// The caller owns the new set; here the destructor deletes it.
THighlightInfo* MakeSet(Boolean AltFont, Byte Style, TColor Background, TColor Foreground) {
  return new THighlightInfo(AltFont, TFontStyles::FromBits(Style), Background, Foreground);
}

}  // namespace

THtmlHighlighter::THtmlHighlighter(TComponent* AOwner) : TCustomExtHighlighter(AOwner) {
  FDefaultText = MakeSet(false, 0, -1, clWindowText);
  FHtmlKeyword = MakeSet(false, kStyleBold, -1, clNavy);
  FHtmlTag = MakeSet(false, kStyleItalic, -1, clGreen);
  FHtmlComment = MakeSet(false, kStyleItalic, -1, clOlive);
  FHtmlAttribute = MakeSet(false, 0, -1, clGreen);
  FHtmlAttributeValue = MakeSet(false, 0, -1, clGray);
  FScriptTag = MakeSet(false, kStyleBold, clWindow, clPurple);
  FScriptContent = MakeSet(true, 0, -1, clWindowText);
  FUnknownTag = MakeSet(false, 0, -1, clRed);
  FBracket = MakeSet(false, kStyleBold, -1, clBlue);
  FSpecialChars = MakeSet(false, 0, -1, clFuchsia);
  // Each set in this list must also stand in the destructor's list, or it leaks. The handler
  // captures this, so a set must not outlive its highlighter.
  for (THighlightInfo* info : {FDefaultText, FHtmlKeyword, FHtmlTag, FHtmlComment, FHtmlAttribute,
                               FHtmlAttributeValue, FScriptTag, FScriptContent, FUnknownTag, FBracket, FSpecialChars})
    info->OnChange = [this](TObject*) { DesignChange(); };
}

THtmlHighlighter::~THtmlHighlighter() {
  for (THighlightInfo* info : {FDefaultText, FHtmlKeyword, FHtmlTag, FHtmlComment, FHtmlAttribute,
                               FHtmlAttributeValue, FScriptTag, FScriptContent, FUnknownTag, FBracket, FSpecialChars})
    delete info;
}

void THtmlHighlighter::setXMLSyntax(Boolean Value) {
  if (Value == FXMLSyntax) return;
  // The recogniser reads this flag at each element name, so records made under the other setting
  // no longer fit.
  FXMLSyntax = Value;
  DesignChange();
}

// A loaded HTML highlighter always re-applies once more.
void THtmlHighlighter::Loaded() {
  TCustomExtHighlighter::Loaded();
  ReApplyKeys();
}

// Key numbers 0 to 110 belong to the markup and the inherited pairs follow. FindStart and FindStop
// pass KeyCount + kHtmlKeysReserved to the base class for the same reason: with KeyCount 40,
// markup uses 40 to 150 and the pairs begin at 151. The three places must agree.
Integer THtmlHighlighter::PairIndexSpan() const { return kHtmlKeysReserved + TCustomExtHighlighter::PairIndexSpan(); }

void THtmlHighlighter::DefineProperties(TFiler* Filer) {
  TCustomExtHighlighter::DefineProperties(Filer);
  // The sets are handed over as existing objects, so the pointers and their OnChange handlers are
  // set up by the constructor before any streaming.
  Filer->DefinePersistent("Bracket", FBracket);
  Filer->DefinePersistent("DefaultText", FDefaultText);
  Filer->DefinePersistent("HtmlKeyword", FHtmlKeyword);
  Filer->DefinePersistent("HtmlTag", FHtmlTag);
  Filer->DefinePersistent("HtmlComment", FHtmlComment);
  Filer->DefinePersistent("HtmlAttribute", FHtmlAttribute);
  Filer->DefinePersistent("HtmlAttributeValue", FHtmlAttributeValue);
  Filer->DefinePersistent("ScriptTag", FScriptTag);
  Filer->DefinePersistent("ScriptContent", FScriptContent);
  Filer->DefinePersistent("SpecialChars", FSpecialChars);
  Filer->DefinePersistent("UnknownTag", FUnknownTag);
  DefineSubHighlighterProperty(Filer);
  Filer->DefineBoolean(
      "XMLSyntax", [this] { return FXMLSyntax; }, [this](bool v) { setXMLSyntax(v); }, false);
}
