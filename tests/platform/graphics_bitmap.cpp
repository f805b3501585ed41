// TBitmap and TPicture: sizes, canvases, PNG files and streams, change events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Exceptions.h"
#include "platform/classes/Streams.h"
#include "platform/gdi_support.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"

namespace {

// Paints known pixels, sends them through files, streams, Assign or the form writer and reader,
// and compares what arrives in a second object. Paint marks the top left and the very last pixel,
// so a wrong size or offset shows up. Change events are counted by OnChange handlers. Temporary
// names carry the process id, which keeps parallel runs apart, and the files are removed at the
// end of their tests. A stream has to be rewound between writing and reading.
std::string TempPath(const std::string& Name) {
  return (std::filesystem::temp_directory_path() / ("rilo_" + std::to_string(::getpid()) + "_" + Name)).string();
}

// B must not be empty, since the last pixel is addressed as width - 1, height - 1. The red block
// covers columns 0 to 2 and rows 0 and 1; in a 6 x 3 bitmap the mark lands at (5, 2).
void Paint(TBitmap& B) {
  B.Canvas()->Brush()->setColor(clRed);
  B.Canvas()->FillRect(TRect(0, 0, 3, 2));
  B.Canvas()->setPixels(B.getWidth() - 1, B.getHeight() - 1, RGB(1, 2, 3));
}

TEST(Bitmap, NewBitmapsAreWhiteAndResizeKeepsPixels) {
  TBitmap B;
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(B.Handle(), nullptr);
  B.setSize(5, 4);
  EXPECT_FALSE(B.Empty());
  EXPECT_EQ(B.Canvas()->Pixels(4, 3), clWhite);
  Paint(B);
  // Growing from 5 to 8 columns leaves the old last pixel at (4, 3) and adds white columns 5 to 7.
  B.setWidth(8);
  EXPECT_EQ(B.getWidth(), 8);
  EXPECT_EQ(B.Canvas()->Pixels(2, 1), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(4, 3), RGB(1, 2, 3));
  EXPECT_EQ(B.Canvas()->Pixels(7, 3), clWhite);
  // Going through the empty size drops the old pixels: after the next resize (0, 0) is white, not
  // red.
  B.setSize(0, 0);
  EXPECT_TRUE(B.Empty());
  B.setSize(2, 2);
  EXPECT_EQ(B.Canvas()->Pixels(0, 0), clWhite);
  // Only 40000 pixels in total, so it is the length of the side that is refused.
  EXPECT_THROW(B.setSize(40000, 1), EInvalidGraphic);
}

TEST(Bitmap, CanvasDrawingIsAChange) {
  TBitmap B(4, 4);
  int Changes = 0;
  // One event per canvas call, hence 2 after a fill and a text.
  B.OnChange = [&](TObject*) { ++Changes; };
  B.Canvas()->FillRect(TRect(0, 0, 1, 1));
  B.Canvas()->TextOut(0, 0, "x");
  EXPECT_EQ(Changes, 2);
}

TEST(Bitmap, PngFileRoundTrip) {
  TBitmap B(7, 5);
  Paint(B);
  const std::string Path = TempPath("roundtrip.png");
  B.SaveToFile(Path);
  TBitmap C;
  C.LoadFromFile(Path);
  ASSERT_EQ(C.getWidth(), 7);
  ASSERT_EQ(C.getHeight(), 5);
  for (Integer Y = 0; Y < 5; ++Y)
    for (Integer X = 0; X < 7; ++X) EXPECT_EQ(C.Canvas()->Pixels(X, Y), B.Canvas()->Pixels(X, Y)) << X << "," << Y;
  std::filesystem::remove(Path);
}

TEST(Bitmap, PngStreamRoundTrip) {
  TBitmap B(6, 3);
  Paint(B);
  TMemoryStream M;
  B.SaveToStream(&M);
  // The PNG signature alone takes 8 bytes.
  EXPECT_GT(M.getSize(), 8);
  M.setPosition(0);
  TBitmap C;
  C.LoadFromStream(&M);
  EXPECT_EQ(C.getWidth(), 6);
  EXPECT_EQ(C.Canvas()->Pixels(5, 2), RGB(1, 2, 3));
  EXPECT_EQ(C.Canvas()->Pixels(0, 0), clRed);
}

TEST(Bitmap, LoadErrors) {
  TBitmap B(2, 2);
  // A file that cannot be opened and a file with bad content raise different exceptions.
  EXPECT_THROW(B.LoadFromFile("/nonexistent/dir/x.png"), EFOpenError);
  const std::string Path = TempPath("garbage.png");
  std::ofstream(Path) << "this is not a picture";
  try {
    B.LoadFromFile(Path);
    FAIL() << "no exception";
  } catch (const EInvalidGraphic& E) {
    EXPECT_STREQ(E.what(), "Bitmap image is not valid");
  }
  EXPECT_EQ(B.getWidth(), 2);  // a failed load leaves the bitmap as it was
  std::filesystem::remove(Path);
  TMemoryStream Short;
  // Just the first four of the eight signature bytes.
  Short.Write("\x89PNG", 4);
  Short.setPosition(0);
  EXPECT_THROW(B.LoadFromStream(&Short), EInvalidGraphic);
  EXPECT_THROW(B.SaveToFile("/nonexistent/dir/x.png"), EFCreateError);
  TBitmap Empty;
  EXPECT_THROW(Empty.SaveToFile(TempPath("empty.png")), EInvalidGraphic);
}

// A PNG header that announces a huge image is refused before anything is
// decoded or allocated.
TEST(Bitmap, OversizedImagesAreRefused) {
  auto Header = [](uint32_t W, uint32_t H) {
    // The explicit length is needed because the literal contains zero bytes: 8 of signature, 4 of
    // chunk length and 4 of chunk type.
    std::string S("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    // PNG stores sizes with the high byte first; 100000 becomes 00 01 86 A0.
    for (uint32_t V : {W, H})
      for (int Shift = 24; Shift >= 0; Shift -= 8) S += static_cast<char>((V >> Shift) & 0xFF);
    S += std::string("\x08\x02\0\0\0", 5);
    return S;
  };
  // One side too long, 400 million pixels in all, a zero width, and sides of 2^31, which do not
  // fit a signed 32-bit integer.
  for (auto [W, H] : {std::pair<uint32_t, uint32_t>{100000, 1}, {20000, 20000}, {0, 5}, {1u << 31, 1u << 31}}) {
    const std::string Data = Header(W, H);
    TMemoryStream M;
    M.Write(Data.data(), static_cast<Integer>(Data.size()));
    M.setPosition(0);
    TBitmap B;
    EXPECT_THROW(B.LoadFromStream(&M), EInvalidGraphic) << W << "x" << H;
    EXPECT_TRUE(B.Empty());
  }
}

// Reading a picture from a stream takes only its own bytes.
TEST(Bitmap, StreamReadingStopsAtTheImageEnd) {
  TBitmap A(3, 2), B;
  A.Canvas()->setPixels(0, 0, clBlue);
  TMemoryStream M;
  A.SaveToStream(&M);
  const int64_t End = M.getPosition();
  M.Write("tail", 4);
  M.setPosition(0);
  B.LoadFromStream(&M);
  EXPECT_EQ(B.Canvas()->Pixels(0, 0), clBlue);
  // The reader may stop short of the image's end but must not have taken a byte of the tail.
  EXPECT_LE(M.getPosition(), End);
}

TEST(Bitmap, AssignCopiesPixels) {
  TBitmap A(3, 3), B;
  Paint(A);
  B.Assign(&A);
  EXPECT_EQ(B.getWidth(), 3);
  EXPECT_EQ(B.Canvas()->Pixels(2, 2), RGB(1, 2, 3));
  A.Canvas()->setPixels(2, 2, clBlue);
  EXPECT_EQ(B.Canvas()->Pixels(2, 2), RGB(1, 2, 3));  // a copy, not shared
  B.Assign(nullptr);
  EXPECT_TRUE(B.Empty());
}

TEST(Picture, HoldsACopyAndForwardsChanges) {
  TPicture P;
  EXPECT_EQ(P.getGraphic(), nullptr);
  EXPECT_EQ(P.getWidth(), 0);
  int Changes = 0;
  // The sender is the picture itself, even when the change began in the bitmap it holds.
  P.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &P);
    ++Changes;
  };
  TBitmap B(4, 2);
  P.setGraphic(&B);
  EXPECT_EQ(Changes, 1);
  EXPECT_NE(P.getGraphic(), &B);
  EXPECT_EQ(P.getWidth(), 4);
  EXPECT_EQ(P.getHeight(), 2);
  // Bitmap() gives the held copy, so drawing on it reaches the picture's handler, while B is no
  // longer involved.
  P.Bitmap()->Canvas()->FillRect(TRect(0, 0, 1, 1));
  EXPECT_EQ(Changes, 2);
  P.Bitmap()->setSize(9, 9);
  EXPECT_EQ(P.getWidth(), 9);
  EXPECT_EQ(Changes, 3);

  TPicture Q;
  Q.Assign(&P);
  EXPECT_EQ(Q.getWidth(), 9);
  Q.Assign(nullptr);
  EXPECT_EQ(Q.getGraphic(), nullptr);
}

TEST(Picture, FileRoundTrip) {
  TPicture P;
  // The picture starts without a graphic; asking for Bitmap() provides one that can be sized.
  P.Bitmap()->setSize(3, 3);
  P.Bitmap()->Canvas()->setPixels(1, 1, clGreen);
  const std::string Path = TempPath("picture.png");
  P.SaveToFile(Path);
  TPicture Q;
  Q.LoadFromFile(Path);
  EXPECT_EQ(Q.Bitmap()->Canvas()->Pixels(1, 1), clGreen);
  EXPECT_THROW(Q.LoadFromFile(TempPath("missing.png")), EFOpenError);
  // The failed load left the earlier 3 x 3 image in place.
  EXPECT_EQ(Q.getWidth(), 3);
  std::filesystem::remove(Path);
}

}  // namespace

#include "platform/classes/Filer.h"

namespace {

// A picture in a form file keeps its pixels through a write and a read.
TEST(Picture, FormFileRoundTrip) {
  TPicture P;
  P.Bitmap()->setSize(5, 2);
  P.Bitmap()->Canvas()->setPixels(4, 1, clPurple);
  TMemoryStream M;
  {
    TWriter W(&M);
    W.WriteObjectBegin("Holder", "THolder");
    W.WriteDefinedProperties("Background.", &P);
    W.WriteObjectEnd();
    // The writer buffers its output, so it is flushed before the stream is rewound and read.
    W.FlushBuffer();
  }
  M.setPosition(0);
  TPicture Q;
  TReader R(&M);
  std::string Name, ClassName;
  // The reader has to follow the order of writing: object begin, properties under the same
  // "Background." prefix, object end.
  R.ReadObjectBegin(Name, ClassName);
  R.ReadDefinedProperties("Background.", &Q);
  R.ReadObjectEnd();
  ASSERT_EQ(Q.getWidth(), 5);
  EXPECT_EQ(Q.Bitmap()->Canvas()->Pixels(4, 1), clPurple);
  EXPECT_EQ(Q.Bitmap()->Canvas()->Pixels(0, 0), clWhite);

  // An empty picture stores nothing.
  TPicture Empty;
  TMemoryStream E;
  {
    TWriter W(&E);
    W.WriteObjectBegin("Holder", "THolder");
    W.WriteDefinedProperties("Background.", &Empty);
    W.WriteObjectEnd();
    // Without the flush the stream might still lack the output, and the search below would find
    // nothing whatever the picture had written.
    W.FlushBuffer();
  }
  TStringStream Text("");
  E.setPosition(0);
  Text.CopyFrom(&E, 0);
  EXPECT_EQ(Text.DataString().find("Data"), std::string::npos);
}

}  // namespace
