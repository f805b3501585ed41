// A sample of what the painter does (styled runs, an opaque highlight, an
// inverted selection, a zig-zag underline) drawn with the test font and
// compared pixel by pixel with a committed picture; the same sample in a real
// font is written to out/ for people to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/gdi/Fonts.h"
#include "platform/gdi_support.h"

namespace {

const std::string kReference = std::string(RILO_SOURCE_DIR) + "/tests/platform/reference/gdi_sample_test_font.png";

void Run(HDC DC, const char* Face, Integer Weight, bool Italic, bool Underline, const char* Text) {
  LOGFONTA L = MakeLogFont(Face, -13, Weight, Italic);
  L.lfUnderline = Underline ? 1 : 0;
  HFONT F = CreateFontIndirectA(&L);
  HGDIOBJ Old = SelectObject(DC, F);
  ExtTextOutA(DC, 0, 0, 0, nullptr, Text, static_cast<Cardinal>(strlen(Text)), nullptr);
  SelectObject(DC, Old);
  DeleteObject(F);
}

void DrawSample(HDC DC, Integer W, const char* Face) {
  SetTextAlign(DC, TA_BASELINE | TA_UPDATECP);
  SetBkMode(DC, TRANSPARENT);
  // Line 1: plain, bold and italic runs one after another.
  MoveToEx(DC, 4, 14, nullptr);
  Run(DC, Face, FW_NORMAL, false, false, "Plain ");
  Run(DC, Face, FW_BOLD, false, false, "Bold ");
  Run(DC, Face, FW_NORMAL, true, false, "Italic");
  // Line 2: an underlined run, then a highlighted run on its own background.
  MoveToEx(DC, 4, 31, nullptr);
  Run(DC, Face, FW_NORMAL, false, true, "under");
  SetBkMode(DC, OPAQUE);
  SetBkColor(DC, RGB(255, 255, 0));
  SetTextColor(DC, RGB(255, 0, 0));
  Run(DC, Face, FW_NORMAL, false, false, " Hi! ");
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, RGB(0, 0, 0));
  // Line 3: justified text with a zig-zag under its second word, then an
  // inverted selection over the first word.
  SetTextJustification(DC, 7, 2);
  MoveToEx(DC, 4, 48, nullptr);
  Run(DC, Face, FW_NORMAL, false, false, "ab cd ef");
  SetTextJustification(DC, 0, 0);
  HPEN Red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ OldPen = SelectObject(DC, Red);
  const Integer Y = 49;
  MoveToEx(DC, 32, Y + 2, nullptr);
  for (Integer X = 32; X < 52; X += 4) {
    LineTo(DC, X + 2, Y);
    LineTo(DC, X + 4, Y + 2);
  }
  SelectObject(DC, OldPen);
  DeleteObject(Red);
  const RECT Sel(4, 35, 20, 51);
  InvertRect(DC, &Sel);
  const RECT Frame(0, 0, W, 54);
  HBRUSH Gray = CreateSolidBrush(RGB(128, 128, 128));
  FrameRect(DC, &Frame, Gray);
  DeleteObject(Gray);
}

TEST(ReferencePicture, TestFontSampleMatchesPixelForPixel) {
  TTestSurface S(150, 54);
  DrawSample(S.DC, S.Width, TestFontFace);
  HBITMAP Ref = ReadBitmapPng(kReference);
  if (!Ref) {
    WriteBitmapPng(S.Bitmap, kReference + ".new");
    FAIL() << "no reference picture; wrote " << kReference << ".new";
  }
  HDC RefDC = CreateCompatibleDC(nullptr);
  SelectObject(RefDC, Ref);
  ASSERT_EQ(GetBitmapDimension(Ref).cx, S.Width);
  ASSERT_EQ(GetBitmapDimension(Ref).cy, S.Height);
  Integer Differences = 0;
  for (Integer Y = 0; Y < S.Height; ++Y)
    for (Integer X = 0; X < S.Width; ++X) Differences += GetPixel(S.DC, X, Y) != GetPixel(RefDC, X, Y);
  if (Differences) WriteBitmapPng(S.Bitmap, kReference + ".new");
  EXPECT_EQ(Differences, 0) << "see " << kReference << ".new";
  DeleteDC(RefDC);
  DeleteObject(Ref);
}

TEST(ReferencePicture, RealFontSampleIsWrittenAndHasInk) {
  TTestSurface S(150, 54);
  DrawSample(S.DC, S.Width, "Arial");
  const std::string Dir = std::string(RILO_SOURCE_DIR) + "/out";
  std::filesystem::create_directories(Dir);
  EXPECT_TRUE(WriteBitmapPng(S.Bitmap, Dir + "/gdi_sample_arial.png"));
  // Yellow highlight box and dark glyph ink are both there.
  EXPECT_GT(S.Count(RGB(255, 255, 0)), 100);
  Integer Dark = 0;
  for (Integer Y = 1; Y < 20; ++Y)
    for (Integer X = 1; X < 149; ++X) Dark += GetRValue(GetPixel(S.DC, X, Y)) < 100;
  EXPECT_GT(Dark, 80);
}

}  // namespace
