// The reference picture of layout: a sample text in the synthetic font laid
// out left-aligned, centred, right-aligned and justified. Set
// RILO_UPDATE_REFERENCE=1 to write the picture instead of comparing.
#include <cstdlib>
#include <string>

#include "LayoutTestMemo.h"
#include "layout/LinePreview.h"
#include "platform/gdi/PixelAccess.h"

namespace {

const std::string kReferenceDir = std::string(RILO_SOURCE_DIR) + "/tests/layout/reference/";

// Loads the sample into the memo from its first byte and renders it 320 pixels wide. The caller
// owns the returned bitmap and must delete it.
HBITMAP RenderSample(TLayoutTestMemo& Memo) {
  TMemoryStream bytes;
  bytes.LoadFromFile(kReferenceDir + "layout_sample.txt");
  bytes.setPosition(0);
  Memo.LoadFromStream(&bytes);
  return TLinePreview::RenderAlignments(Memo, 320);
}

TEST_F(LayoutTest, ReferencePictureOfTheFourAlignments) {
  HBITMAP picture = RenderSample(*Memo);
  const std::string path = kReferenceDir + "layout_test_font.png";
  // Being set is enough, whatever the value. The run then ends as skipped, not passed, because
  // nothing was compared.
  if (std::getenv("RILO_UPDATE_REFERENCE")) {
    ASSERT_TRUE(WriteBitmapPng(picture, path));
    DeleteObject(picture);
    GTEST_SKIP() << "reference written to " << path;
  }
  HBITMAP reference = ReadBitmapPng(path);
  ASSERT_NE(reference, nullptr) << path;
  const TSize a = GetBitmapDimension(picture);
  const TSize b = GetBitmapDimension(reference);
  // The loop below takes its bounds from the new picture alone, so equal sizes are needed before
  // pixels can be compared.
  ASSERT_EQ(a.cx, b.cx);
  ASSERT_EQ(a.cy, b.cy);
  HDC da = CreateCompatibleDC(nullptr);
  HDC db = CreateCompatibleDC(nullptr);
  HGDIOBJ oa = SelectObject(da, picture);
  HGDIOBJ ob = SelectObject(db, reference);
  Integer differing = 0;
  for (Integer y = 0; y < a.cy; ++y)
    for (Integer x = 0; x < a.cx; ++x)
      if (GetPixel(da, x, y) != GetPixel(db, x, y)) ++differing;
  // A bitmap cannot be deleted while it is selected into a DC, so the old objects go back first.
  SelectObject(da, oa);
  SelectObject(db, ob);
  DeleteDC(da);
  DeleteDC(db);
  DeleteObject(picture);
  DeleteObject(reference);
  EXPECT_EQ(differing, 0);
}

TEST_F(LayoutTest, PictureDrawsTextInsideTheMargins) {
  Memo->setAlignmentValue(taRightJustify);
  Memo->SetTextBuf("ab");
  HBITMAP picture = TLinePreview::Render(*Memo, 100);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  // Right-aligned "ab" ends at x 92: its boxes cover 77..91, nothing lies right of them.
  const Integer row = Memo->getBaselineOffset() - 2;
  // The text starts at 100 - 8 - 16 = 76, so "a" has the cell 76..83 and "b" 84..91; x 80 and 89
  // probe one box each.
  EXPECT_EQ(GetPixel(dc, 80, row), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 89, row), RGB(0, 0, 0));
  for (Integer x = 92; x < 100; ++x) EXPECT_EQ(GetPixel(dc, x, row), RGB(255, 255, 255)) << x;
  for (Integer x = 0; x < 76; ++x) EXPECT_EQ(GetPixel(dc, x, row), RGB(255, 255, 255)) << x;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(picture);
}

}  // namespace
