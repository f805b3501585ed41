// A memo used as a person uses it: focused on a shown headless form, keys
// and the mouse going in as window input through the queue. Texts are
// written with two marks: '|' is the caret and '^' the other end of the
// selection (absent when nothing is selected).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/InputInjection.h"
#include "platform/win/VirtualKeys.h"
#include "view/PaintTestSupport.h"

// One key stroke: a virtual key with modifiers (ikShift, ikControl, ikAlt) and
// the character it types (0 for none).
struct TStroke {
  Word Vk;
  Cardinal Mods = 0;
  Char Ch = 0;
};
inline TStroke K(Word Vk, Cardinal Mods = 0, Char Ch = 0) { return TStroke{Vk, Mods, Ch}; }
inline TStroke Ctrl(Word Vk, Char Ch = 0) { return TStroke{Vk, ikControl, Ch}; }
inline TStroke ShiftK(Word Vk) { return TStroke{Vk, ikShift, 0}; }
// A character typed by its key (Enter for '\r').
inline TStroke Typed(Char C) {
  const unsigned char U = static_cast<unsigned char>(C);
  if (U >= 'a' && U <= 'z') return TStroke{static_cast<Word>(U - 'a' + 'A'), 0, C};
  if (U >= 'A' && U <= 'Z') return TStroke{U, ikShift, C};
  if (U >= '0' && U <= '9') return TStroke{U, 0, C};
  if (C == '\r') return TStroke{VK_RETURN, 0, '\r'};
  if (C == ' ') return TStroke{VK_SPACE, 0, ' '};
  return TStroke{0xBA, 0, C};
}

// Text geometry of the synthetic test font: 8 pixels a character, the text
// starting at the left margin of 8, 17 pixels a line.
constexpr Integer kCharW = 8;
constexpr Integer kLineH = 17;

struct TUserMemo : PaintedMemo {
  explicit TUserMemo(Integer Width = 320, Integer Height = 10 * kLineH) : PaintedMemo(Width, Height) {
    Memo->SetFocus();
    PumpUntilIdle();
    ResetClickHistory();
  }

  HWND Handle() { return Memo->getHandle(); }

  // Sets the text and the selection from a marked text.
  void Set(const std::string& Marked) {
    std::string Text;
    Integer Caret = -1, Anchor = -1;
    for (char C : Marked) {
      if (C == '|')
        Caret = static_cast<Integer>(Text.size());
      else if (C == '^')
        Anchor = static_cast<Integer>(Text.size());
      else
        Text += C;
    }
    Memo->SetTextBuf(Text.c_str());
    PumpUntilIdle();
    Memo->setSelStart(Caret < 0 ? 0 : Caret);
    if (Anchor >= 0) Memo->setSelLength(Anchor - Memo->getSelStart());
    PumpUntilIdle();
  }
  // The text with the marks of the caret and the selection's other end.
  std::string Marked() {
    std::string Text = Memo->GetTextPart(0, Memo->TextLength);
    const Integer Caret = Memo->getSelStart();
    const Integer Length = Memo->getSelLength();
    if (Length > 0) Text.insert(static_cast<size_t>(Caret + Length), "^");
    Text.insert(static_cast<size_t>(Caret), "|");
    if (Length < 0) Text.insert(static_cast<size_t>(Caret + Length), "^");
    return Text;
  }

  void Press(const TStroke& S) {
    InjectKeyStroke(S.Vk, S.Mods, S.Ch);
    PumpUntilIdle();
  }
  void Press(const std::vector<TStroke>& Strokes) {
    for (const TStroke& S : Strokes) Press(S);
  }
  void Type(const std::string& Text) {
    for (char C : Text) Press(Typed(C));
  }

  // Modifier keys held down for the mouse actions that follow.
  void Hold(Cardinal Mods) {
    if (Mods & ikShift) InjectKeyDown(VK_SHIFT);
    if (Mods & ikControl) InjectKeyDown(VK_CONTROL);
    if (Mods & ikAlt) InjectKeyDown(VK_MENU);
    PumpUntilIdle();
  }
  void Release(Cardinal Mods) {
    if (Mods & ikAlt) InjectKeyUp(VK_MENU);
    if (Mods & ikControl) InjectKeyUp(VK_CONTROL);
    if (Mods & ikShift) InjectKeyUp(VK_SHIFT);
    PumpUntilIdle();
  }

  // The client point over the left half of character Col of display line
  // Line (as the window shows it now).
  TPoint At(Integer Col, Integer Line) {
    return TPoint(Memo->getLeftMargin() + Col * kCharW + 1 - Memo->getDisplayLeft(),
                  Line * kLineH + 5 - Memo->getTopOrigin());
  }
  void MoveTo(TPoint P) {
    InjectMouseMove(Handle(), P.X, P.Y);
    PumpUntilIdle();
  }
  void Click(TPoint P, TMouseButton Button = TMouseButton::mbLeft, Cardinal Mods = 0) {
    ResetClickHistory();
    Hold(Mods);
    InjectMouseMove(Handle(), P.X, P.Y);
    InjectClick(Handle(), Button, P.X, P.Y);
    PumpUntilIdle();
    Release(Mods);
  }
  void DoubleClick(TPoint P) {
    ResetClickHistory();
    InjectMouseMove(Handle(), P.X, P.Y);
    InjectClick(Handle(), TMouseButton::mbLeft, P.X, P.Y);
    InjectClick(Handle(), TMouseButton::mbLeft, P.X, P.Y);
    PumpUntilIdle();
  }
  // Press at From, move through the points, release at the last one;
  // DropMods are held only for the release.
  void Drag(TPoint From, const std::vector<TPoint>& Through, Cardinal Mods = 0, Cardinal DropMods = 0) {
    ResetClickHistory();
    Hold(Mods);
    InjectMouseMove(Handle(), From.X, From.Y);
    InjectMouseDown(Handle(), TMouseButton::mbLeft, From.X, From.Y);
    PumpUntilIdle();
    for (const TPoint& P : Through) {
      InjectMouseMove(Handle(), P.X, P.Y);
      PumpUntilIdle();
    }
    Hold(DropMods);
    const TPoint To = Through.empty() ? From : Through.back();
    InjectMouseUp(Handle(), TMouseButton::mbLeft, To.X, To.Y);
    PumpUntilIdle();
    Release(DropMods);
    Release(Mods);
  }
};
