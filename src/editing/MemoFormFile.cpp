// The memo in a form file: its text and every published property.
//
// | name                | value                        | stored when            |
// |---------------------|------------------------------|------------------------|
// | (control)           | Left, Top, Width, Height, Visible, Enabled, Color, ParentColor, Font.*, TabStop, Ctl3D | as the platform stores them |
// | (highlighting)      | Keywords.Strings, StartStopKeys.Keys, ApplyKeyWords, ApplyStartStopKeys, UpperCaseType, Separators | differs from the default |
// | BorderStyle         | bsNone, bsSingle             | not bsSingle           |
// | ScrollBars          | ssNone .. ssBoth             | always                 |
// | Alignment           | taLeftJustify, taRightJustify, taCenter | always      |
// | WordWrap            | boolean                      | false                  |
// | Justified           | boolean                      | always                 |
// | LeftMargin, RightMargin, TabStops | integer        | not 8                  |
// | AltFont.*           | font properties              | differ from a new font |
// | LineHeight          | integer, 0 = automatic       | always                 |
// | CaretWidth          | integer, 0 = automatic       | always                 |
// | StaticFormat        | boolean                      | false                  |
// | Options             | set of rmo... identifiers    | always                 |
// | NullReplacement     | integer 0..255               | always                 |
// | LineBreak           | rbCRLF, rbLFCR, rbCR, rbLF   | not rbCRLF             |
// | UpdateMode          | umImmediate, umOnNeed, umBackground | not umBackground |
// | UndoMaxSpace        | integer                      | not 65538              |
// | UndoMaxLevel        | integer                      | not 256                |
// | HideSelection, EnableHotKeys, WantTabs, PassOverCodes, ShowEndParSelected | boolean | false |
// | DisplayOnly, Overwrite | boolean                   | always                 |
// | ReadOnly            | boolean                      | true                   |
// | MouseWheelFactor    | integer                      | not 3                  |
// | HighlightBackgnd    | colour                       | not clWindow           |
// | HighlightColor      | colour                       | not clRed              |
// | SelBackColor, SelTextColor | colour                | not clHighlight, clHighlightText (a new memo's) |
// | EndOfTextMark.*, SpecUnderline.* | pen properties  | differ from a new pen  |
// | BackgroundBmp.Data  | PNG bytes                    | a picture is set       |
// | Highlighter         | name of a component of the memo's owner | one is attached |
// | Version             | string, ignored when read    | always                 |
// | Lines.Strings       | the paragraphs (MemoStrings.h) | the text is not empty |
//
// The text comes last, so that it is loaded once with the settings that shape
// it (StaticFormat, Options, NullReplacement) already in force. A Highlighter
// name is resolved by Loaded, once every component of the form exists; a
// name that names no highlighter leaves the memo without one.
#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/ColorProperty.h"

namespace {

const char* const kBorderStyles[] = {"bsNone", "bsSingle"};
const char* const kScrollStyles[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
const char* const kAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};
const char* const kLineBreaks[] = {"rbCRLF", "rbLFCR", "rbCR", "rbLF"};
const char* const kUpdateModes[] = {"umImmediate", "umOnNeed", "umBackground"};
const char* const kOptionNames[] = {
    "rmoKeepColumnPos", "rmoPutExtraSpaces", "rmoWrapCaret", "rmoInsertKeyActive", "rmoWideOverwriteCaret",
    "rmoLargeWordSelect", "rmoAutoScrollBars", "rmoNoDragnDrop", "rmoAutoIndent", "rmoBackIndent",
    "rmoWindowsSelColors", "rmoFullLineSelect", "rmoDiscardTrailingSpaces", "rmoNoFineScroll",
    "rmoNoLineSelection", "rmoBlockSelection"};

template <size_t N>
Byte IdentIndex(const char* const (&Names)[N], const std::string& Ident, const char* What) {
  for (size_t I = 0; I < N; ++I)
    if (SameText(Ident, Names[I])) return static_cast<Byte>(I);
  throw EReadError("Invalid property value: \"" + Ident + "\" is not " + What);
}

template <size_t N>
std::string IdentOf(const char* const (&Names)[N], size_t Index) {
  return Names[Index < N ? Index : 0];
}

// An enumeration stored as its identifier; Always: also when it is Default.
template <size_t N, typename TGet, typename TSet>
void DefineEnum(TFiler* Filer, const std::string& Name, const char* const (&Names)[N], TGet Get, TSet Set,
                size_t Default, bool Always, const char* What) {
  Filer->DefineProperty(
      Name, [&Names, Set, What](TReader* R) { Set(IdentIndex(Names, R->ReadIdent(), What)); },
      [&Names, Get](TWriter* W) { W->WriteIdent(IdentOf(Names, static_cast<size_t>(Get()))); },
      Always || static_cast<size_t>(Get()) != Default);
}

}  // namespace

void TRiloMemo::DefineProperties(TFiler* Filer) {
  TRiloLayoutMemo::DefineProperties(Filer);
  DefineEnum(
      Filer, "BorderStyle", kBorderStyles, [this] { return FBorderStyle; },
      [this](Byte V) { setBorderStyle(static_cast<TBorderStyle>(V)); }, bsSingle, false, "a border style");
  DefineEnum(
      Filer, "ScrollBars", kScrollStyles, [this] { return FScrollBars; },
      [this](Byte V) { setScrollBars(static_cast<TScrollStyle>(V)); }, ssVertical, true, "a scroll bar choice");
  DefineEnum(
      Filer, "Alignment", kAlignments, [this] { return FAlignment; },
      [this](Byte V) { setAlignment(static_cast<TAlignment>(V)); }, taLeftJustify, true, "an alignment");
  Filer->DefineBoolean(
      "WordWrap", [this] { return bool(FWordWrap); }, [this](bool V) { setWordWrap(V); }, true);
  Filer->DefineProperty(
      "Justified", [this](TReader* R) { setJustified(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FJustified); }, true);
  Filer->DefineInteger(
      "LeftMargin", [this] { return FLeftMargin; }, [this](Integer V) { setLeftMargin(V); }, 8);
  Filer->DefineInteger(
      "RightMargin", [this] { return FRightMargin; }, [this](Integer V) { setRightMargin(V); }, 8);
  Filer->DefineInteger(
      "TabStops", [this] { return FTabStops; }, [this](Integer V) { setTabStops(V); }, 8);
  Filer->DefinePersistent("AltFont", FAltFont);
  // An automatic height is stored as 0, so that it stays automatic when read back.
  Filer->DefineProperty(
      "LineHeight", [this](TReader* R) { setLineHeight(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FAutoLineHeight ? 0 : FLineHeight); }, true);
  Filer->DefineProperty(
      "CaretWidth", [this](TReader* R) { setCaretWidth(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FAutoCaretWidth ? 0 : FCaretWidth); }, true);
  Filer->DefineBoolean(
      "StaticFormat", [this] { return bool(FStaticFormat); }, [this](bool V) { setStaticFormat(V); }, true);
  Filer->DefineProperty(
      "Options",
      [this](TReader* R) {
        TRiloMemoOptions Value = 0;
        for (const std::string& Name : R->ReadSet()) Value |= MemoOption(static_cast<TRiloMemoOption>(
                                                           IdentIndex(kOptionNames, Name, "a memo option")));
        setOptions(Value);
      },
      [this](TWriter* W) {
        std::vector<std::string> Names;
        for (Byte I = 0; I < 16; ++I)
          if (FOptions & MemoOption(static_cast<TRiloMemoOption>(I))) Names.push_back(kOptionNames[I]);
        W->WriteSet(Names);
      },
      true);
  Filer->DefineProperty(
      "NullReplacement",
      [this](TReader* R) {
        const Integer V = R->ReadInteger();
        if (V < 0 || V > 255) throw EReadError("Invalid property value: NullReplacement is a character code 0..255");
        setNullReplacement(static_cast<Char>(V));
      },
      [this](TWriter* W) { W->WriteInteger(static_cast<unsigned char>(FNullReplacement)); }, true);
  DefineEnum(
      Filer, "LineBreak", kLineBreaks, [this] { return FLineBreak; },
      [this](Byte V) { setLineBreak(static_cast<TRiloLineBreak>(V)); }, rbCRLF, false, "a line break");
  DefineEnum(
      Filer, "UpdateMode", kUpdateModes, [this] { return FUpdateMode; },
      [this](Byte V) { setUpdateMode(static_cast<TUpdateMode>(V)); }, umBackground, false, "an update mode");
  Filer->DefineInteger(
      "UndoMaxSpace", [this] { return getUndoMaxSpace(); }, [this](Integer V) { setUndoMaxSpace(V); }, 65538);
  Filer->DefineInteger(
      "UndoMaxLevel", [this] { return getUndoMaxLevel(); }, [this](Integer V) { setUndoMaxLevel(V); }, 256);
  Filer->DefineBoolean(
      "HideSelection", [this] { return bool(FHideSelection); }, [this](bool V) { setHideSelection(V); }, true);
  Filer->DefineProperty(
      "DisplayOnly", [this](TReader* R) { setDisplayOnly(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FDisplayOnly); }, true);
  Filer->DefineBoolean(
      "EnableHotKeys", [this] { return bool(FEnableHotKeys); }, [this](bool V) { setEnableHotKeys(V); }, true);
  Filer->DefineBoolean(
      "WantTabs", [this] { return bool(FWantTabs); }, [this](bool V) { setWantTabs(V); }, true);
  Filer->DefineProperty(
      "Overwrite", [this](TReader* R) { setOverwrite(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FOverwrite); }, true);
  Filer->DefineBoolean(
      "PassOverCodes", [this] { return bool(FPassOverCodes); }, [this](bool V) { setPassOverCodes(V); }, true);
  Filer->DefineBoolean(
      "ReadOnly", [this] { return bool(FReadOnly); }, [this](bool V) { setReadOnly(V); }, false);
  Filer->DefineInteger(
      "MouseWheelFactor", [this] { return FMouseWheelFactor; }, [this](Integer V) { setMouseWheelFactor(V); }, 3);
  DefineColorProperty(
      Filer, "HighlightBackgnd", [this] { return FHighlightBackgnd; },
      [this](TColor V) { setHBColor(V); }, clWindow);
  DefineColorProperty(
      Filer, "HighlightColor", [this] { return FHighlightColor; }, [this](TColor V) { setHTColor(V); },
      clRed);
  // Stored when they differ from what a new memo has, so that every value,
  // -1 (none) included, reads back as it was written.
  DefineColorProperty(
      Filer, "SelBackColor", [this] { return FSelBackColor; }, [this](TColor V) { setSelBackColor(V); },
      clHighlight);
  DefineColorProperty(
      Filer, "SelTextColor", [this] { return FSelTextColor; }, [this](TColor V) { setSelTextColor(V); },
      clHighlightText);
  Filer->DefineBoolean(
      "ShowEndParSelected", [this] { return bool(FShowEndParSelected); },
      [this](bool V) { setShowEndParSelected(V); }, true);
  Filer->DefinePersistent("EndOfTextMark", FEndOfTextMark);
  Filer->DefinePersistent("SpecUnderline", FSpecUnderline);
  Filer->DefinePersistent("BackgroundBmp", FBackgroundBmp);
  Filer->DefineProperty(
      "Highlighter", [this](TReader* R) { FHighlighterName = R->ReadIdent(); },
      [this](TWriter* W) { W->WriteIdent(FHighlighter->getName()); },
      FHighlighter != nullptr && !FHighlighter->getName().empty());
  Filer->DefineString(
      "Version", [this] { return getVersion(); }, [this](const std::string& V) { setVersion(V); }, "");
  Filer->DefinePersistent("Lines", FLinesView);
}
