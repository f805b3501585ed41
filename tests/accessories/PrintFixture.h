// Shared pieces of the printing tests: a fresh printer writing into a
// scratch folder, a memo to print, and the printed pages read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accessories/rmprint.h"
#include "editing/Rilomemo.h"
#include "platform/PrintSupport.h"
#include "platform/printers/Printer.h"

// N paragraphs "Line 1" .. "Line N" (Prefix instead of "Line"), CR LF
// between them and, with FinalBreak, after the last.
inline std::string NumberedLines(Integer N, const std::string& Prefix = "Line", bool FinalBreak = false) {
  std::string S;
  for (Integer I = 1; I <= N; ++I) {
    if (I > 1) S += "\r\n";
    S += Prefix + std::to_string(I);
  }
  if (FinalBreak) S += "\r\n";
  return S;
}

// Text without style codes, form feeds and blanks: what a reader of the PDF
// finds, whatever it makes of the spaces.
inline std::string Visible(const std::string& S) {
  std::string Out;
  for (unsigned char C : S)
    if (C > ' ' && C != 12) Out.push_back(static_cast<char>(C));
  return Out;
}

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FOldPrinter = SetPrinter(new TPrinter);
    Pdf = Dir.File("out.pdf");
    Printer()->setFileName(Pdf);
    Memo = std::make_unique<TRiloMemo>(nullptr);
    Memo->setUpdateMode(umOnNeed);
    Memo->getFont()->setName("Liberation Sans");
    Memo->getFont()->setSize(10);
    MP = std::make_unique<TRiloMemoPrinter>(nullptr);
    MP->setMemoToPrint(Memo.get());
  }
  void TearDown() override {
    MP.reset();
    Memo.reset();
    delete SetPrinter(FOldPrinter);
  }

  void SetText(const std::string& Text) { Memo->getLines()->setText(Text); }
  // Every character 8 printer pixels wide, "A" 16 high, whatever the size.
  void UseTestFont() { Memo->getFont()->setName("Rilo Test Fixed"); }
  // 0.2 inch lines between margins 0.8 inch from the top and bottom of A4 at
  // 300 dpi: 3508 - 480 = 3028 pixels hold 50 lines of 60.
  void FiftyLinesPerPage() {
    MP->setLineSpacing(0.2f);
    MP->setMarginTop(0.8f);
    MP->setMarginBottom(0.8f);
  }

  // Printer pixels of a PDF coordinate in points.
  double Px(double Points) const { return Points * MP->getMetrics().LogPixelsY / 72.0; }

  // The words of each page of the PDF that lie between the top and bottom
  // margins (the header and footer are outside them).
  std::vector<std::vector<TPdfWord>> BodyWords(const std::string& File) const {
    const TPrinterMetrics& M = MP->getMetrics();
    const double Top = M.LogPixelsY * double(MP->getMarginTop()) - 1;
    const double Bottom = M.PhysicalHeight - M.LogPixelsY * double(MP->getMarginBottom()) + 1;
    std::vector<std::vector<TPdfWord>> Pages;
    for (const TPdfWord& W : PdfWords(File)) {
      if (size_t(W.Page) > Pages.size()) Pages.resize(size_t(W.Page));
      if (Px(W.YMin) >= Top && Px(W.YMax) <= Bottom) Pages[size_t(W.Page - 1)].push_back(W);
    }
    return Pages;
  }
  static std::string Joined(const std::vector<TPdfWord>& Words) {
    std::string S;
    for (const TPdfWord& W : Words) S += W.Text;
    return S;
  }
  // The visible characters of the print copy's display lines First .. Last.
  std::string CopyLines(Integer First, Integer Last) const {
    std::string S;
    for (Integer L = First; L <= Last; ++L) S += Visible(MP->getPrintCopy()->getLines(L));
    return S;
  }

  TScratchDir Dir;
  std::string Pdf;
  std::unique_ptr<TRiloMemo> Memo;
  std::unique_ptr<TRiloMemoPrinter> MP;

 private:
  TPrinter* FOldPrinter = nullptr;
};
