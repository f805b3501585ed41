// TEdit: a one-line text box.
//
// Positions are character offsets 0 .. length; the selection runs between
// the anchor and the caret (SelStart is the lower end, SelLength >= 0).
// Typing replaces the selection; Backspace and Delete remove it or the
// character beside the caret; Left, Right, Home and End move the caret
// (Ctrl: by words; Shift: extending the selection); Ctrl+A selects all;
// Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Insert, Shift+Delete, Shift+Insert use the
// clipboard; Ctrl+Z undoes the last change (a second Ctrl+Z redoes it). The
// mouse places the caret, drags a selection, selects a word with a double
// click and extends with Shift. Every change of the text fires OnChange.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/controls/Controls.h"

enum TEditCharCase : Byte { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TCustomControl {
 public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;

  // The text; setting it moves the caret to the start, clears the undo
  // step and Modified, and fires OnChange when it differs.
  const std::string& getText() const { return FText; }
  void setText(const std::string& Value);
  // 0: no limit. Typing and pasting stop at it; setText is not cut.
  Integer getMaxLength() const { return FMaxLength; }
  void setMaxLength(Integer Value) { FMaxLength = std::max(Value, 0); }
  Boolean getReadOnly() const { return FReadOnly; }
  void setReadOnly(Boolean Value);
  // Not 0: every character shows as this one, and nothing can be copied.
  Char getPasswordChar() const { return FPasswordChar; }
  void setPasswordChar(Char Value);
  TEditCharCase getCharCase() const { return FCharCase; }
  void setCharCase(TEditCharCase Value);
  // Selects all the text when the focus arrives by the keyboard.
  Boolean getAutoSelect() const { return FAutoSelect; }
  void setAutoSelect(Boolean Value) { FAutoSelect = Value; }
  // Shows the selection only while the edit has the focus.
  Boolean getHideSelection() const { return FHideSelection; }
  void setHideSelection(Boolean Value);
  TBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TBorderStyle Value);
  // True once the user changed the text (not the program).
  Boolean getModified() const { return FModified; }
  void setModified(Boolean Value) { FModified = Value; }

  Integer getSelStart() const { return std::min(FAnchor, FCaretPos); }
  void setSelStart(Integer Value);
  Integer getSelLength() const { return std::abs(FCaretPos - FAnchor); }
  void setSelLength(Integer Value);
  std::string getSelText() const;
  // Replaces the selection as typing would (undoable, Modified, OnChange).
  void setSelText(const std::string& Value);
  // The caret's position (the selection's moving end).
  Integer CaretPos() const { return FCaretPos; }
  void SelectAll();
  void ClearSelection();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  Boolean CanUndo() const { return FCanUndo; }
  void Undo();
  void ClearUndo() { FCanUndo = false; }
  // The position under a client x coordinate.
  Integer PositionAt(Integer X);

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  void WindowFocusIn() override;
  void WindowFocusOut() override;
  void Resize() override;
  virtual void Change();
  void WMGetDlgCode(TMessage& Message);
  void WMClipboard(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);

 private:
  std::string Shown() const;
  Integer XOf(Integer Pos);
  Integer TextTop();
  void Select(Integer Anchor, Integer Caret);
  void ReplaceSelection(const std::string& Value, Boolean ByUser);
  void MakeCaretVisible();
  void UpdateCaret();
  Integer WordLeft(Integer Pos) const;
  Integer WordRight(Integer Pos) const;
  std::string Cased(const std::string& S) const;

  Integer FMaxLength = 0;
  Boolean FReadOnly = false;
  Char FPasswordChar = 0;
  TEditCharCase FCharCase = ecNormal;
  Boolean FAutoSelect = true;
  Boolean FHideSelection = true;
  TBorderStyle FBorderStyle = bsSingle;
  Boolean FModified = false;
  Integer FAnchor = 0;
  Integer FCaretPos = 0;
  Integer FScroll = 0;  // pixels of text scrolled out on the left
  Boolean FSelecting = false;
  Boolean FMouseFocus = false;  // the focus came with a click, not the keyboard
  Boolean FCanUndo = false;
  std::string FUndoText;
  Integer FUndoAnchor = 0;
  Integer FUndoCaret = 0;
  Boolean FSettingText = false;
};

RILO_END_EXPORTS
