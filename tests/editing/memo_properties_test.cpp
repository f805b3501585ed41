// The memo as a component: its defaults after construction, the published
// properties in a form file (written when they differ from their defaults,
// read back whole), and the setters that need no window.
#include <functional>

#include "MemoFixture.h"
#include "highlight/Highlighter.h"
#include "platform/Forms.h"
#include "platform/classes/Filer.h"

namespace {

// A named predicate over a memo. The name is what a failing row prints, so a row that joins
// several conditions reports the group and not the single getter that differed.
struct TDefault {
  const char* Name;
  std::function<bool(TRiloMemo&)> Holds;
};

TEST(MemoComponent, AFreshMemoHasItsDefaults) {
  const TDefault Defaults[] = {
      {"one empty paragraph", [](TRiloMemo& M) { return M.GetParCount() == 1 && M.TextLength == 0 && M.TotalLines == 1; }},
      {"Width 100, Height 60", [](TRiloMemo& M) { return M.getWidth() == 100 && M.getHeight() == 60; }},
      {"I-beam cursor", [](TRiloMemo& M) { return M.getCursor() == crIBeam; }},
      {"window colour of its own", [](TRiloMemo& M) { return M.getColor() == clWindow && !M.getParentColor(); }},
      {"tab stop", [](TRiloMemo& M) { return M.getTabStop(); }},
      {"vertical bar, single border",
       [](TRiloMemo& M) { return M.getScrollBars() == ssVertical && M.getBorderStyle() == bsSingle; }},
      {"caret 1 pixel, automatic line height",
       [](TRiloMemo& M) { return M.getCaretWidth() == 1 && M.getAutoLineHeight(); }},
      {"view at the left, no progress", [](TRiloMemo& M) { return M.getDisplayLeft() == 0 && M.getProgress() == -1; }},
      {"options", [](TRiloMemo& M) { return M.getOptions() == kDefaultMemoOptions; }},
      {"undo limits", [](TRiloMemo& M) { return M.getUndoMaxSpace() == 65536 && M.getUndoMaxLevel() == 256; }},
      {"version", [](TRiloMemo& M) { return M.getVersion() == "v5.3b"; }},
      {"delimiters", [](TRiloMemo& M) { return M.getSeparators() == "\t $%&,./:;<=>"; }},
      {"margins and tab stops",
       [](TRiloMemo& M) { return M.getLeftMargin() == 8 && M.getRightMargin() == 8 && M.getTabStops() == 8; }},
      {"word wrap, left, not justified",
       [](TRiloMemo& M) { return M.getWordWrap() && M.getAlignment() == taLeftJustify && !M.getJustified(); }},
      {"highlight red on the window colour",
       [](TRiloMemo& M) { return M.getHighlightColor() == 255 && M.getHighlightBackgnd() == clWindow; }},
      {"selection colours",
       [](TRiloMemo& M) { return M.getSelBackColor() == clHighlight && M.getSelTextColor() == clHighlightText; }},
      {"red pens", [](TRiloMemo& M) { return M.getEndOfTextMark()->getColor() == clRed && M.getSpecUnderline()->getColor() == clRed; }},
      {"no background picture", [](TRiloMemo& M) { return M.getBackgroundBmp()->getWidth() == 0; }},
      {"switches on",
       [](TRiloMemo& M) {
         return M.getHideSelection() && M.getWantTabs() && M.getEnableHotKeys() && M.getPassOverCodes() &&
                M.getShowEndParSelected() && M.getStaticFormat() && M.getApplyKeyWords() && M.getApplyStartStopKeys();
       }},
      {"switches off",
       [](TRiloMemo& M) { return !M.getOverwrite() && !M.getDisplayOnly() && !M.getReadOnly() && !M.getModified(); }},
      {"wheel, break, null, modes",
       [](TRiloMemo& M) {
         return M.getMouseWheelFactor() == 3 && M.getLineBreak() == rbCRLF && M.getNullReplacement() == 0 &&
                M.getUpdateMode() == umBackground && M.getUpperCaseType() == rmuAscii;
       }},
  };
  TRiloMemo M(nullptr);
  // The rows share one memo, which works because the predicates only read it; EXPECT lets the
  // remaining rows run after a failure.
  for (const TDefault& D : Defaults) EXPECT_TRUE(D.Holds(M)) << D.Name;
}

TEST(MemoComponent, DefaultsAreNotWrittenAndAFreshMemoReadsBackAsItWas) {
  TRiloMemo M(nullptr);
  // The form text is searched for plain substrings below. An entry such as "UndoMaxSpace = 65536"
  // therefore pins the value too, while an omitted name must not occur anywhere in the text, not
  // even inside a longer name.
  const std::string Text = ComponentToFormText(&M);
  // Properties without a stored default are always there; the others only
  // when they differ (UndoMaxSpace's default is 65538, not the 65536 it starts at).
  for (const char* Written : {"ScrollBars", "Alignment", "Justified", "LineHeight = 0", "CaretWidth = 1", "Options",
                              "NullReplacement", "DisplayOnly", "Overwrite", "UndoMaxSpace = 65536",
                              "EndOfTextMark.Color = clRed", "Version"})
    EXPECT_NE(Text.find(Written), std::string::npos) << Written << "\n" << Text;
  for (const char* Omitted : {"WordWrap", "LeftMargin", "HideSelection", "MouseWheelFactor", "BorderStyle",
                              "LineBreak", "UpdateMode", "Lines", "BackgroundBmp", "Highlighter", "AltFont",
                              "EndOfTextMark.Width", "HighlightColor", "SelBackColor", "SelTextColor"})
    EXPECT_EQ(Text.find(Omitted), std::string::npos) << Omitted << "\n" << Text;

  TRiloMemo Back(nullptr);
  // Moves the limit away from its starting value first; otherwise finding 65536 after the read
  // would not show that the stored value had been applied.
  Back.setUndoMaxSpace(1000);
  FormTextToComponent(Text, &Back);
  EXPECT_EQ(Back.getUndoMaxSpace(), 65536);
  EXPECT_EQ(ComponentToFormText(&Back), Text);

  // A memo whose UndoMaxSpace is the default 65538 does not store it: a
  // fresh memo reading that form keeps its own 65536.
  TRiloMemo AtDefault(nullptr);
  AtDefault.setUndoMaxSpace(65538);
  const std::string Short = ComponentToFormText(&AtDefault);
  EXPECT_EQ(Short.find("UndoMaxSpace"), std::string::npos);
  TRiloMemo Fresh(nullptr);
  FormTextToComponent(Short, &Fresh);
  EXPECT_EQ(Fresh.getUndoMaxSpace(), 65536);
}

// Every published property set away from its default.
void Configure(TRiloMemo& M) {
  M.setLeft(12);
  M.setTop(34);
  M.setWidth(321);
  M.setHeight(123);
  M.setColor(clCream);
  M.getFont()->setName("DejaVu Sans Mono");
  M.getFont()->setHeight(-15);
  M.getFont()->setStyle(TFontStyles{TFontStyle::fsItalic});
  M.getFont()->setColor(clNavy);
  M.setTabStop(false);
  M.setCtl3D(false);
  M.setVisible(false);
  M.setBorderStyle(bsNone);
  M.setScrollBars(ssBoth);
  M.setAlignment(taCenter);
  M.setWordWrap(false);
  M.setJustified(true);
  M.setLeftMargin(3);
  M.setRightMargin(5);
  M.setTabStops(4);
  // Alt is a local that ends with this function, whereas the memo is written to a form after it
  // returns, so the setting has to outlast the object passed in. The same goes for Tile below.
  TFont Alt;
  Alt.setName("DejaVu Serif");
  Alt.setSize(14);
  Alt.setStyle(TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline});
  M.setfAltFont(&Alt);
  M.setLineHeight(21);
  // Zero does not read back as zero: the check after the form is read expects a width derived from
  // the line height, 21 / 14 + 1 = 2 in integer division.
  M.setCaretWidth(0);
  M.setOptions(MemoOption(rmoKeepColumnPos) | MemoOption(rmoAutoIndent) | MemoOption(rmoNoFineScroll));
  M.setNullReplacement('?');
  M.setLineBreak(rbLF);
  M.setUpdateMode(umOnNeed);
  M.setUndoMaxSpace(4096);
  M.setUndoMaxLevel(17);
  M.setHideSelection(false);
  M.setDisplayOnly(true);
  M.setEnableHotKeys(false);
  M.setWantTabs(false);
  M.setOverwrite(true);
  M.setPassOverCodes(false);
  M.setReadOnly(true);
  M.setMouseWheelFactor(5);
  M.setHBColor(clYellow);
  // A colour without a name, so the form has to carry a plain number beside the named colours. The
  // values set here through HBColor and HTColor are read back as HighlightBackgnd and
  // HighlightColor.
  M.setHTColor(RGB(1, 2, 3));
  M.setSelBackColor(clGreen);
  M.setSelTextColor(-1);
  M.setShowEndParSelected(false);
  M.getEndOfTextMark()->setColor(clBlue);
  M.getEndOfTextMark()->setWidth(2);
  // Only style and mode change on this pen. Its colour stays at the default red, and the check
  // expects that red after the read, so a partly changed pen is covered too.
  M.getSpecUnderline()->setStyle(psDot);
  M.getSpecUnderline()->setMode(pmXor);
  // A picture wider than high with a single red pixel away from the corner: swapped dimensions or
  // shifted pixels would fail the check, which also looks at the untouched pixel at 0, 0.
  TBitmap Tile(3, 2);
  Tile.Canvas()->setPixels(1, 1, clRed);
  M.getBackgroundBmp()->setGraphic(&Tile);
  M.setApplyStartStopKeys(false);
  M.setUpperCaseType(rmuAnsi);
  // Given in code order, space before semicolon, because separators read back sorted; in the other
  // order the comparison with " ;" would fail.
  M.setSeparators(" ;");
  M.getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 3, 0, -1, 0xFF);
  M.getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles{}, 1, 0, -1, -1, false);
  // ReadOnly is already on here, and the text is still expected to go in, since that switch does
  // not stop SetTextBuf. The text holds style codes and an empty third paragraph, both of which
  // the form must keep.
  M.SetTextBuf("first \x02paragraph\x02\r\nsecond, with a \x03highlight\x03\r\n\r\nlast");
}

// Writes a configured memo, reads the form into a fresh one and inspects only the second. Since
// Configure moves the properties off their defaults, a property lost on the way shows up as a
// default value in the copy.
TEST(MemoComponent, EveryPublishedPropertySurvivesAFormFile) {
  TRiloMemo M(nullptr);
  Configure(M);
  const std::string Text = ComponentToFormText(&M);
  TRiloMemo B(nullptr);
  FormTextToComponent(Text, &B);

  const std::pair<const char*, std::function<bool(TRiloMemo&)>> Checks[] = {
      {"bounds", [](TRiloMemo& X) { return X.BoundsRect() == TRect(12, 34, 12 + 321, 34 + 123); }},
      {"colour", [](TRiloMemo& X) { return X.getColor() == clCream; }},
      {"font",
       [](TRiloMemo& X) {
         return X.getFont()->getName() == "DejaVu Sans Mono" && X.getFont()->getHeight() == -15 &&
                X.getFont()->getStyle() == TFontStyles{TFontStyle::fsItalic} && X.getFont()->getColor() == clNavy;
       }},
      {"control switches", [](TRiloMemo& X) { return !X.getTabStop() && !X.getCtl3D() && !X.getVisible(); }},
      {"frame", [](TRiloMemo& X) { return X.getBorderStyle() == bsNone && X.getScrollBars() == ssBoth; }},
      {"layout",
       [](TRiloMemo& X) {
         return X.getAlignment() == taCenter && !X.getWordWrap() && X.getJustified() && X.getLeftMargin() == 3 &&
                X.getRightMargin() == 5 && X.getTabStops() == 4;
       }},
      {"alternate font",
       [](TRiloMemo& X) {
         return X.getAltFont()->getName() == "DejaVu Serif" && X.getAltFont()->getSize() == 14 &&
                X.getAltFont()->getStyle() == (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline});
       }},
      {"line height and caret",
       [](TRiloMemo& X) { return !X.getAutoLineHeight() && X.getLineHeight() == 21 && X.getCaretWidth() == 21 / 14 + 1; }},
      {"options",
       [](TRiloMemo& X) {
         return X.getOptions() == (MemoOption(rmoKeepColumnPos) | MemoOption(rmoAutoIndent) | MemoOption(rmoNoFineScroll));
       }},
      {"text settings",
       [](TRiloMemo& X) {
         return X.getNullReplacement() == '?' && X.getLineBreak() == rbLF && X.getUpdateMode() == umOnNeed;
       }},
      {"undo", [](TRiloMemo& X) { return X.getUndoMaxSpace() == 4096 && X.getUndoMaxLevel() == 17; }},
      {"interaction",
       [](TRiloMemo& X) {
         return !X.getHideSelection() && X.getDisplayOnly() && !X.getEnableHotKeys() && !X.getWantTabs() &&
                X.getOverwrite() && !X.getPassOverCodes() && X.getReadOnly() && X.getMouseWheelFactor() == 5;
       }},
      {"colours",
       [](TRiloMemo& X) {
         return X.getHighlightBackgnd() == clYellow && X.getHighlightColor() == RGB(1, 2, 3) &&
                X.getSelBackColor() == clGreen && X.getSelTextColor() == -1 && !X.getShowEndParSelected();
       }},
      {"pens",
       [](TRiloMemo& X) {
         return X.getEndOfTextMark()->getColor() == clBlue && X.getEndOfTextMark()->getWidth() == 2 &&
                X.getSpecUnderline()->getColor() == clRed && X.getSpecUnderline()->getStyle() == psDot &&
                X.getSpecUnderline()->getMode() == pmXor;
       }},
      {"picture",
       [](TRiloMemo& X) {
         // The cast gives null both for a missing graphic and for one of another class, so the
         // test of B must come before its size and pixels are read.
         auto* B = dynamic_cast<TBitmap*>(X.getBackgroundBmp()->getGraphic());
         return B && B->getWidth() == 3 && B->getHeight() == 2 && B->Canvas()->Pixels(1, 1) == clRed &&
                B->Canvas()->Pixels(0, 0) == clWhite;
       }},
      {"highlighting",
       [](TRiloMemo& X) {
         // For the keyword and the start-stop pair only the counts are compared here; their
         // styles, contexts and colours are covered by the comparison of the two form texts below.
         return !X.getApplyStartStopKeys() && X.getUpperCaseType() == rmuAnsi && X.getSeparators() == " ;" &&
                X.getKeywords()->GetCount() == 1 && X.getStartStopKeys()->getCount() == 1;
       }},
      {"text", [](TRiloMemo& X) { return WholeText(X) == "first \x02paragraph\x02\r\nsecond, with a \x03highlight\x03\r\n\r\nlast"; }},
  };
  for (const auto& C : Checks) EXPECT_TRUE(C.second(B)) << C.first;
  // Catches what has no row of its own: a value that was written but read back differently changes
  // the second text.
  EXPECT_EQ(ComponentToFormText(&B), Text) << "write, read, write is a fixpoint";
}

TEST(MemoComponent, AHighlighterIsStoredByNameAndFoundAgainWhenTheFormIsRead) {
  // Builds a form with the same two component names each time, so that a reference stored by name
  // in one form can be resolved in another. The form owns both components, and the returned
  // pointers are valid only as long as it lives.
  auto MakeForm = [](TForm& Form) {
    Form.setName("Form1");
    auto* H = new TRiloHighlighter(&Form);
    H->setName("Highlighter1");
    auto* M = new TRiloMemo(&Form);
    M->setName("Memo1");
    return std::make_pair(M, H);
  };
  TForm Source(nullptr);
  auto [Memo, Highlighter] = MakeForm(Source);
  Memo->setHighlighter(Highlighter);
  const std::string Text = ComponentToFormText(&Source);
  EXPECT_NE(Text.find("Highlighter = Highlighter1"), std::string::npos) << Text;

  TForm Copy(nullptr);
  auto [MemoCopy, HighlighterCopy] = MakeForm(Copy);
  FormTextToComponent(Text, &Copy);
  // The reference has to lead to the highlighter of the form being read, not to the one in Source
  // that bears the same name. A memo count of 1 shows that the link was made from both sides and
  // only once.
  EXPECT_EQ(MemoCopy->getHighlighter(), HighlighterCopy);
  EXPECT_EQ(HighlighterCopy->getMemoCount(), 1);

  // A name that no component of the form has leaves the memo without one.
  std::string Wrong = Text;
  // 26 is the length of the replaced text: 11 for the property name, 3 for " = " and 12 for the
  // component name. A different component name needs a different count.
  Wrong.replace(Wrong.find("Highlighter = Highlighter1"), 26, "Highlighter = Nothing");
  TForm Other(nullptr);
  auto [MemoOther, HighlighterOther] = MakeForm(Other);
  FormTextToComponent(Wrong, &Other);
  EXPECT_EQ(MemoOther->getHighlighter(), nullptr);
  // An unresolved name must not leave the memo stuck in its loading state; the read ends normally
  // and raises no error.
  EXPECT_FALSE(MemoOther->IsLoading());
}

TEST(MemoComponent, BadPropertyValuesAreReadErrors) {
  // The values are well formed but impossible: identifiers their types do not know, and a
  // NullReplacement of 300, which is more than a byte can hold.
  const char* const Bad[] = {"Options = ( rmoKeepColumnPos rmoNoSuchOption )", "HighlightColor = clNoSuchColour",
                             "NullReplacement = 300", "ScrollBars = ssDiagonal", "Font.Style = ( fsWavy )",
                             "EndOfTextMark.Style = psNoSuchStyle"};
  for (const char* Line : Bad) {
    TRiloMemo M(nullptr);
    std::string Text = ComponentToFormText(&M);
    // The bad line goes directly after the opening brace and so is read before the valid
    // properties. Each case starts from a new memo and a new text, so that no failure affects the
    // next.
    Text.insert(Text.find('{') + 1, std::string("\n  ") + Line + "\n");
    EXPECT_THROW(FormTextToComponent(Text, &M), EReadError) << Line;
  }
}

TEST(MemoComponent, SeparatorsReadBackInCodeOrder) {
  TRiloMemo M(nullptr);
  M.setSeparators(";,!");
  // The separators behave as a set, so the order given is lost and they come back by character
  // code: 33, 44, 59. Setting them also replaces the defaults, which is why the space, a default
  // delimiter, no longer is one.
  EXPECT_EQ(M.getSeparators(), "!,;");
  EXPECT_TRUE(M.IsDelimiter(','));
  EXPECT_FALSE(M.IsDelimiter(' '));
}

TEST(MemoComponent, StaticFormatDecidesWhetherCodesAreStyles) {
  TRiloMemo M(nullptr);
  M.SetTextBuf("a\x02" "bc\x02" "d");
  const std::string Before = WholeText(M);
  // Position 3 lies between b and c, inside the pair of codes at 1 and 4. The caret is put there
  // again after each switch, so that the three readings of the style concern the same place.
  M.setSelStart(3);
  EXPECT_TRUE(M.getCurrentStyle() & kStyleBold);
  M.setStaticFormat(false);
  EXPECT_EQ(WholeText(M), Before) << "the codes stay in the text as characters";
  M.setSelStart(3);
  EXPECT_FALSE(M.getCurrentStyle() & kStyleBold);
  M.setStaticFormat(true);
  M.setSelStart(3);
  EXPECT_TRUE(M.getCurrentStyle() & kStyleBold);
}

TEST(MemoComponent, LineHeightZeroMakesItAutomaticAgain) {
  TRiloMemo M(nullptr);
  // Taken from a fresh memo rather than written as a number, because the automatic height depends
  // on the font that is available.
  const Integer Automatic = M.getLineHeight();
  M.setLineHeight(30);
  EXPECT_EQ(M.getLineHeight(), 30);
  EXPECT_FALSE(M.getAutoLineHeight());
  M.setLineHeight(0);
  EXPECT_TRUE(M.getAutoLineHeight());
  EXPECT_EQ(M.getLineHeight(), Automatic);
}

TEST(MemoComponent, TheVersionCannotBeChangedAndParagraphColoursNeedAParagraph) {
  TRiloMemo M(nullptr);
  // The setter accepts the call without an error and the version stays as it was.
  M.setVersion("v9");
  EXPECT_EQ(M.getVersion(), "v5.3b");
  M.SetTextBuf("a\r\nb");
  M.setParForegnd(1, clRed);
  M.setParBackgnd(0, clBlue);
  EXPECT_EQ(M.getParForegnd(1), clRed);
  EXPECT_EQ(M.getParBackgnd(0), clBlue);
  // -1 is what a paragraph without a colour of its own reports. Paragraph 0 was given only a
  // background, so its foreground is still unset.
  EXPECT_EQ(M.getParForegnd(0), -1);
  // The text has paragraphs 0 and 1, so 2 is the first index past the end. Setter and getter both
  // refuse an index outside the text instead of clamping it.
  EXPECT_THROW(M.setParForegnd(2, clRed), ERangeError);
  EXPECT_THROW(M.getParBackgnd(-1), ERangeError);
}

TEST(MemoComponent, TurningOnDiscardTrailingSpacesTrimsTheTextAndKeepsTheModifiedFlag) {
  // Both states are needed: starting from false shows that the trimming does not raise the flag,
  // starting from true that it does not clear it.
  for (const bool Modified : {false, true}) {
    TRiloMemo M(nullptr);
    M.SetTextBuf("one  \r\ntwo \t\r\nthree");
    M.setModified(Modified);
    // The option is added to the current ones, since setOptions replaces the whole set. Setting it
    // trims the existing text at once, and the tab after "two " goes as well as the spaces.
    M.setOptions(M.getOptions() | MemoOption(rmoDiscardTrailingSpaces));
    EXPECT_EQ(WholeText(M), "one\r\ntwo\r\nthree");
    EXPECT_EQ(M.getModified(), Modified);
  }
}

}  // namespace
