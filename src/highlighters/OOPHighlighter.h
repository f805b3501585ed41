// The Object Pascal highlighter: an extended highlighter whose tables are the
// language's reserved words and directives (keywords 0 to 79), the assembler
// mnemonics (80 to 245, recognised only inside asm blocks) and the comment,
// string, directive, property and asm-block pairs; their appearance comes from
// nine attribute sets. Numbers are marked by an internal number highlighter.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>

#include "highlighters/ExtHighlighter.h"
#include "highlighters/HighlightInfo.h"
#include "highlighters/NumberHighlighter.h"

// The separators of Object Pascal text: TAB, space and " ' ( ) , - . / : ; < = > [ ] { }.
extern TSetOfChar OOPDelimiters;

class TOOPHighlighter;

// The Keywords property of the highlighter: only the older form-file data
// "Formats" (six integers per keyword, read and never written) lives here.
class TOOPKeywordList : public TPersistent {
 public:
  explicit TOOPKeywordList(TOOPHighlighter* Owner) : FOwner(Owner) {}
  TOOPHighlighter* getHighlighter() const { return FOwner; }
  void DefineProperties(TFiler* Filer) override;

 private:
  TOOPHighlighter* FOwner;
};

// Asks whether a change of a keyword group's style or colour may go to every
// keyword of the group (design time only). True goes on.
using TConfirmProc = std::function<Boolean(const std::string& Message)>;

// Highlights Object Pascal source: reserved words and directives, assembler
// words inside asm blocks, the three kinds of comment, compiler directives,
// strings and numbers, each kind styled by its attribute set. Changing a
// group's set restyles every keyword of the group.
class TOOPHighlighter : public TCustomExtHighlighter {
 public:
  explicit TOOPHighlighter(TComponent* AOwner);
  ~TOOPHighlighter() override;

  static constexpr Integer kFirstAsmKeyword = 80;   // keywords 0..79: reserved words and directives
  static constexpr Integer kAsmPair = 11;

  void ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;

  void HighlightChange(TObject* Sender);
  void GetKeywordConfirmation(TObject* Sender, TRiloNavigator* StartKey, TRiloNavigator* StopKey, Integer KIndex,
                              Boolean& Accept);
  void GetNumberConfirmation(TObject* Sender, Smallint Scope, Boolean& DoHilit);

  // The nine attribute sets; a setter assigns the given values into the owned set.
  THighlightInfo* getKeywordsOOP() const { return FKeywordsOOP; }
  void setKeywordsOOP(THighlightInfo* Value) { FKeywordsOOP->Assign(Value); }
  THighlightInfo* getKeywordsASM() const { return FKeywordsASM; }
  void setKeywordsASM(THighlightInfo* Value) { FKeywordsASM->Assign(Value); }
  THighlightInfo* getASMHighlight() const { return FASMHighlight; }
  void setASMHighlight(THighlightInfo* Value) { FASMHighlight->Assign(Value); }
  THighlightInfo* getStrings() const { return FStrings; }
  void setStringsHilit(THighlightInfo* Value) { FStrings->Assign(Value); }
  THighlightInfo* getCommentSingleLine() const { return FCommentSingleLine; }
  void setCommentSingleLine(THighlightInfo* Value) { FCommentSingleLine->Assign(Value); }
  THighlightInfo* getCommentBrace() const { return FCommentBrace; }
  void setCommentBrace(THighlightInfo* Value) { FCommentBrace->Assign(Value); }
  THighlightInfo* getCommentParAst() const { return FCommentParAst; }
  void setCommentParAst(THighlightInfo* Value) { FCommentParAst->Assign(Value); }
  THighlightInfo* getDirectives() const { return FDirectives; }
  void setDirectives(THighlightInfo* Value) { FDirectives->Assign(Value); }
  THighlightInfo* getNumbers() const { return FNumbersInfo; }
  void setNumbers(THighlightInfo* Value) { FNumbersInfo->Assign(Value); }
  TOOPKeywordList* getOOPKeywords() const { return FOOPKeywords; }
  TNumberHighlighter* getNumberHighlighter() const { return FNumberHighlighter; }

  // The design-time confirmation dialog; the design-time support installs it.
  // Without one the change goes on.
  static inline TConfirmProc ConfirmChange;

  // Form-file readers of the individual keyword formats.
  void ReadModFormats(TReader* Reader);
  void WriteModFormats(TWriter* Writer);
  void ReadFormats(TReader* Reader);

 private:
  void FillTables();
  void ApplyGroupChange(THighlightInfo* Group, THighlightInfo* Applied, Integer First, Integer Last);
  void SetPairLook(Integer Pair, const THighlightInfo* Info);
  Boolean ConfirmGroupChange(THighlightInfo* Group, THighlightInfo* Applied, const std::string& Name);
  // The group a keyword's appearance follows.
  const THighlightInfo* GroupOf(Integer Index) const;
  void SetFormat(Integer Index, Integer Options, Integer Style, Integer Context, Integer Cursor, Integer Backgnd,
                 Integer Foregnd);

  THighlightInfo* FKeywordsOOP = nullptr;
  THighlightInfo* FAppliedOOP = nullptr;  // values last applied to keywords 0..79
  THighlightInfo* FKeywordsASM = nullptr;
  THighlightInfo* FAppliedASM = nullptr;  // values last applied to keywords 80..
  THighlightInfo* FASMHighlight = nullptr;
  THighlightInfo* FStrings = nullptr;
  THighlightInfo* FCommentSingleLine = nullptr;
  THighlightInfo* FCommentBrace = nullptr;
  THighlightInfo* FCommentParAst = nullptr;
  THighlightInfo* FDirectives = nullptr;
  THighlightInfo* FNumbersInfo = nullptr;
  TOOPKeywordList* FOOPKeywords = nullptr;
  Boolean FApplying = false;  // set while Loaded pushes the attribute sets into the tables
  TNumberHighlighter* FNumberHighlighter = nullptr;
};

RILO_END_EXPORTS
