// The HTML highlighter (XML with XMLSyntax): a hand-written recogniser that
// start-stop parsing calls step by step through FindStart and FindStop. Its
// parse state is the context number of the record in force, so re-parsing any
// stretch restarts from the records before it. Every piece of markup becomes a
// record styled from one of the eleven attribute sets.
//
// Parse states (the Context of the recogniser's records):
// | ctx | meaning                                                            |
// |   0 | ordinary text (no dynamic style)                                   |
// |   1 | inside a tag whose element takes attributes, after its name       |
// |   2 | inside a script body or a "<%" block                               |
// |   3 | inside a comment                                                   |
// |   4 | just after "<", where the element name begins                      |
// |   5 | the element name                                                   |
// |   6 | inside a tag of an unknown element, a closing tag, or a tag whose element takes no attributes |
// |   7 | a closing bracket                                                  |
// |   8 | an attribute name with its "="                                     |
// |   9 | an attribute value                                                 |
// |  10 | a character reference                                              |
// |  11 | inside a "<?" block                                                |
// States 5, 7, 8 and 9 hold only over a piece the recogniser read as a whole
// from an earlier position; parsing that starts inside such a piece reads it
// again from that position in the state that held there.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "highlighters/ExtHighlighter.h"
#include "highlighters/HighlightInfo.h"

// Highlights HTML (or XML with XMLSyntax) markup: brackets, element names
// known and unknown, attributes and their values, comments, scripts and
// character references, each kind styled by its attribute set; plain text
// between tags takes DefaultText.
class THtmlHighlighter : public TCustomExtHighlighter {
 public:
  explicit THtmlHighlighter(TComponent* AOwner);
  ~THtmlHighlighter() override;

  Boolean FindStart(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  Boolean FindStop(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;
  Integer PairIndexSpan() const override;

  THighlightInfo* getBracket() const { return FBracket; }
  void setBracket(THighlightInfo* Value) { FBracket->Assign(Value); }
  THighlightInfo* getDefaultText() const { return FDefaultText; }
  void setDefaultText(THighlightInfo* Value) { FDefaultText->Assign(Value); }
  THighlightInfo* getHtmlKeyword() const { return FHtmlKeyword; }
  void setHtmlKeyword(THighlightInfo* Value) { FHtmlKeyword->Assign(Value); }
  THighlightInfo* getHtmlTag() const { return FHtmlTag; }
  void setHtmlTag(THighlightInfo* Value) { FHtmlTag->Assign(Value); }
  THighlightInfo* getHtmlComment() const { return FHtmlComment; }
  void setHtmlComment(THighlightInfo* Value) { FHtmlComment->Assign(Value); }
  THighlightInfo* getHtmlAttribute() const { return FHtmlAttribute; }
  void setHtmlAttribute(THighlightInfo* Value) { FHtmlAttribute->Assign(Value); }
  THighlightInfo* getHtmlAttributeValue() const { return FHtmlAttributeValue; }
  void setHtmlAttributeValue(THighlightInfo* Value) { FHtmlAttributeValue->Assign(Value); }
  THighlightInfo* getScriptTag() const { return FScriptTag; }
  void setScriptTag(THighlightInfo* Value) { FScriptTag->Assign(Value); }
  THighlightInfo* getScriptContent() const { return FScriptContent; }
  void setScriptContent(THighlightInfo* Value) { FScriptContent->Assign(Value); }
  THighlightInfo* getSpecialChars() const { return FSpecialChars; }
  void setSpecialChars(THighlightInfo* Value) { FSpecialChars->Assign(Value); }
  THighlightInfo* getUnknownTag() const { return FUnknownTag; }
  void setUnknownTag(THighlightInfo* Value) { FUnknownTag->Assign(Value); }
  Boolean getXMLSyntax() const { return FXMLSyntax; }
  void setXMLSyntax(Boolean Value);

 private:
  class TRecogniser;
  friend class TRecogniser;

  THighlightInfo* FBracket = nullptr;
  THighlightInfo* FDefaultText = nullptr;
  THighlightInfo* FHtmlKeyword = nullptr;
  THighlightInfo* FHtmlTag = nullptr;
  THighlightInfo* FHtmlComment = nullptr;
  THighlightInfo* FHtmlAttribute = nullptr;
  THighlightInfo* FHtmlAttributeValue = nullptr;
  THighlightInfo* FScriptTag = nullptr;
  THighlightInfo* FScriptContent = nullptr;
  THighlightInfo* FSpecialChars = nullptr;
  THighlightInfo* FUnknownTag = nullptr;
  Boolean FXMLSyntax = false;
};

RILO_END_EXPORTS
