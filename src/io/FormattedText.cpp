// TRiloToFormattedText: the link to the memo and the export of the whole text
// or the selection to a stream, a file, a string or the clipboard.
#include <algorithm>
#include <cstring>

#include "io/RiloToFormat.h"
#include "io/WriteAll.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/controls/Clipbrd.h"

TRiloToFormattedText::TRiloToFormattedText(TComponent* AOwner) : TComponent(AOwner) {}

// Detaching through the setter also withdraws the free notification, so the memo is not left to
// notify a destroyed exporter.
TRiloToFormattedText::~TRiloToFormattedText() { setRiloMemo(nullptr); }

void TRiloToFormattedText::setRiloMemo(TRiloMemo* Value) {
  if (Value == FRiloMemo) return;
  if (FRiloMemo) RemoveFreeNotification(FRiloMemo);
  FRiloMemo = Value;
  if (FRiloMemo) FreeNotification(FRiloMemo);
}

void TRiloToFormattedText::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The memo is going away, so the pointer is just cleared; later exports then return early or
  // give an empty string.
  if (Operation == opRemove && AComponent == FRiloMemo) FRiloMemo = nullptr;
}

Cardinal TRiloToFormattedText::ClipboardFormat() { return CF_TEXT; }

void TRiloToFormattedText::TLineOutput::Line(const std::string& Text) {
  if (stream_) {
    buf_ += Text;
    buf_ += "\r\n";
    // Text goes out in blocks of 64 KiB or more; the remainder waits in buf_ until Flush, which an
    // export must call after its last line.
    if (buf_.size() >= (size_t(1) << 16)) Flush();
  }
  if (list_) list_->Add(Text);
}

void TRiloToFormattedText::TLineOutput::Flush() {
  if (!stream_ || buf_.empty()) return;
  WriteAll(stream_, buf_);
  buf_.clear();
}

void TRiloToFormattedText::SaveToStream(TStream* Stream) {
  if (!FRiloMemo) return;
  TRiloNavigator start(FRiloMemo), stop(FRiloMemo);
  start.SetPos(0);
  stop.SetPos(FRiloMemo->TextLength);
  getFormattedText(&start, &stop, Stream, nullptr);
}

void TRiloToFormattedText::SaveToFile(const std::string& FileName) {
  if (!FRiloMemo) return;
  // The memo is checked before this line because fmCreate empties an existing file.
  TFileStream file(FileName, fmCreate);
  SaveToStream(&file);
}

std::string TRiloToFormattedText::FormatRange(Integer StartPos, Integer StopPos) {
  // FRiloMemo must be set here; getText and getSelection check it before they call.
  TRiloNavigator start(FRiloMemo), stop(FRiloMemo);
  start.SetPos(StartPos);
  stop.SetPos(StopPos);
  TStringList list;
  getFormattedText(&start, &stop, nullptr, &list);
  return list.Text();
}

std::string TRiloToFormattedText::getText() {
  if (!FRiloMemo || FRiloMemo->TextLength == 0) return std::string();
  return FormatRange(0, FRiloMemo->TextLength);
}

std::string TRiloToFormattedText::getSelection() {
  if (!FRiloMemo || FRiloMemo->getSelLength() == 0) return std::string();
  return FormatRange(FRiloMemo->getSelStartNav()->Pos, FRiloMemo->getSelEndNav()->Pos);
}

void TRiloToFormattedText::CopyToClipboard() {
  if (!FRiloMemo || FRiloMemo->getSelLength() == 0) return;
  const std::string text = getSelection();
  // The clipboard is opened first, so that a clipboard held elsewhere fails
  // before a block exists.
  TClipboard* clipboard = Clipboard();
  clipboard->Open();
  try {
    // One byte more than the text, for the terminating 0 written below.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!block) RaiseOutOfMemory();
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = 0;
    GlobalUnlock(block);
    clipboard->SetAsHandle(ClipboardFormat(), block);  // frees the block when refused
  } catch (...) {
    clipboard->Close();
    throw;
  }
  clipboard->Close();
}

// Applies the keywords to the paragraphs from Start to Stop that have not had them yet, so that an
// export also finds the styles of text that was not laid out before. Paragraphs already marked are
// skipped.
void TRiloToFormattedText::DoDynHilit(TRiloNavigator* Start, TRiloNavigator* Stop) {
  if (!FDynFormat || !FRiloMemo) return;
  TRiloMemo& memo = *FRiloMemo;
  const Integer first = Start->GetParNb();
  const Integer last = Stop->GetParNb();
  memo.ParseStartStopNow(last);
  TRiloNavigator from(&memo), to(&memo);
  for (Integer i = std::min(first, last); i <= std::max(first, last); ++i) {
    ParInfo* par = memo.GetParPtr(i);
    if (par->KeywordsApplied) continue;
    // The keywords are matched as layout would match them before measuring;
    // the paragraph is then laid out again before it is drawn.
    if (memo.getApplyKeyWords() || memo.getHighlighter()) {
      const Integer at = memo.ParStart(i);
      from.Invalidate();
      from.SetPos(at);
      to.Invalidate();
      to.SetPos(at + par->Length);
      memo.ApplyKeywordsList(&from, &to);
    }
    // Fetched again, so that nothing rests on the pointer taken before ApplyKeywordsList ran.
    par = memo.GetParPtr(i);
    // Marked even when neither keywords nor a highlighter are active, so the next export skips the
    // paragraph.
    par->KeywordsApplied = true;
    par->Formatted = false;
  }
  // What these navigators have cached may no longer match the paragraphs; the HTML export still
  // reads their Pos after this call.
  Start->Invalidate();
  Stop->Invalidate();
}

void TRiloToFormattedText::ProgressBegin() { FLastProgress = GetTickCount(); }

void TRiloToFormattedText::ProgressStep() {
  if (!OnProgress) return;
  const Cardinal now = GetTickCount();
  // The unsigned subtraction wraps with the tick counter: from 0xFFFFFFF0 to 0x10 it gives 32 ms,
  // so a counter overflow does not stall the progress calls.
  if (static_cast<int32_t>(now - FLastProgress) > ProgressInterval) {
    FLastProgress = now;
    OnProgress(this);
  }
}

void TRiloToFormattedText::ProgressEnd() {
  // Called whatever the interval, so even a short export reports once.
  if (OnProgress) OnProgress(this);
}

void TRiloToFormattedText::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  Filer->DefineBoolean(
      "DynFormat", [this] { return FDynFormat; }, [this](bool v) { FDynFormat = v; }, true);
  // Reading keeps only the name, as the memo may be created later than this component; Loaded
  // turns the name into the pointer.
  Filer->DefineIdent(
      "RiloMemo", [this] { return FRiloMemo ? FRiloMemo->getName() : std::string(); },
      [this](const std::string& v) { FPendingMemoName = v; }, "");
}

void TRiloToFormattedText::Loaded() {
  TComponent::Loaded();
  if (FPendingMemoName.empty()) return;
  TComponent* found = Owner() ? Owner()->FindComponent(FPendingMemoName) : nullptr;
  auto* memo = dynamic_cast<TRiloMemo*>(found);
  // A missing owner, an unknown name and a component of another class all end here, with the
  // pending name kept.
  if (!memo) throw EReadError("Invalid property value: \"" + FPendingMemoName + "\" is not a memo of the form");
  FPendingMemoName.clear();
  setRiloMemo(memo);
}
