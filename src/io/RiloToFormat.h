// The export components: they turn the styled text of a memo into formatted
// text, RTF (TRiloToRTF) or HTML (TRiloToHTML), for the whole text or the
// selection, to a stream, a file, a string or the clipboard.
//
// Output is made of lines. Each line goes to the stream followed by CR LF and
// into the string list as one item; getText and getSelection return that
// list's text (every line followed by CR LF), and the clipboard receives the
// same text with a terminating zero.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "editing/Rilomemo.h"

// What the export components share: the memo they export, whether dynamic
// styles go along, progress events, and the ways out (stream, file, string,
// clipboard). TRiloToRTF and TRiloToHTML say how a stretch of text is written.
class TRiloToFormattedText : public TComponent {
 public:
  explicit TRiloToFormattedText(TComponent* AOwner);
  ~TRiloToFormattedText() override;

  // Dynamic styles are exported, brought up to date first (DoDynHilit).
  Boolean getDynFormat() const { return FDynFormat; }
  void setDynFormat(Boolean Value) { FDynFormat = Value; }
  // The memo to export; not owned, cleared when the memo goes away.
  TRiloMemo* getRiloMemo() const { return FRiloMemo; }
  void setRiloMemo(TRiloMemo* Value);
  TNotifyEvent OnProgress;

  // The clipboard format of the output (the base: plain text).
  virtual Cardinal ClipboardFormat();
  // Formats the text from Start to Stop into Stream and List (either may be nil).
  virtual void getFormattedText(TRiloNavigator* Start, TRiloNavigator* Stop, TStream* Stream, TStringList* List) = 0;
  // The selection, formatted, to the clipboard; nothing without a selection.
  virtual void CopyToClipboard();

  // The whole text. Without a memo these do nothing or return "".
  void SaveToStream(TStream* Stream);
  void SaveToFile(const std::string& FileName);
  std::string getText();
  std::string getSelection();

  // With DynFormat: start-stop parsing up to Stop's paragraph, then keyword
  // matching in every paragraph from Start's to Stop's that has not had it
  // (those are marked not laid out).
  void DoDynHilit(TRiloNavigator* Start, TRiloNavigator* Stop);

  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Where the lines of one export go: each line and CR LF to Stream (gathered
  // into large writes; Flush at the end), each line as an item of List.
  class TLineOutput {
   public:
    TLineOutput(TStream* Stream, TStringList* List) : stream_(Stream), list_(List) {}
    void Line(const std::string& Text);
    void Flush();

   private:
    TStream* stream_;
    TStringList* list_;
    std::string buf_;
  };
  // Progress after a paragraph: OnProgress when more than ProgressInterval ms
  // passed since the start or the last call.
  void ProgressBegin();
  void ProgressStep();
  void ProgressEnd();

  Boolean FDynFormat = true;
  TRiloMemo* FRiloMemo = nullptr;

 private:
  std::string FormatRange(Integer StartPos, Integer StopPos);
  Cardinal FLastProgress = 0;
  std::string FPendingMemoName;  // read from a form file, resolved in Loaded
};

// Writes the memo's styled text as an RTF document: fonts, colours, static
// and (with DynFormat) dynamic styles, one RTF paragraph per paragraph.
class TRiloToRTF : public TRiloToFormattedText {
 public:
  explicit TRiloToRTF(TComponent* AOwner);

  // Line spacing: > 0 "\sl" and the value; < 0 "\sl" and 20 x Font size x the
  // value (exactly that many twips; -1 is one line of the font's size); 0 none.
  Integer getRTFLeading() const { return FRTFLeading; }
  void setRTFLeading(Integer Value) { FRTFLeading = Value; }

  // "Rich Text Format", registered on first use.
  Cardinal ClipboardFormat() override;
  // Lines: the font table; "{\colortbl"; the colour entries, "}", the
  // paragraph format, the line spacing and the opening style group; one line
  // per paragraph ("\par " before all but the first); "\par }" and a zero.
  void getFormattedText(TRiloNavigator* Start, TRiloNavigator* Stop, TStream* Stream, TStringList* List) override;
  void DefineProperties(TFiler* Filer) override;

 private:
  Integer FRTFLeading = -1;
};

using TGetSizeEvent = std::function<void(TObject* Sender, Integer FontSize, std::string& HtmlSize)>;

// Writes the memo's styled text as HTML: a whole document for the whole text
// (with optional head and body tags, title and base font), a fragment for
// part of it.
class TRiloToHTML : public TRiloToFormattedText {
 public:
  explicit TRiloToHTML(TComponent* AOwner);

  Boolean getBodyTag() const { return FBodyTag; }
  void setBodyTag(Boolean Value) { FBodyTag = Value; }
  Boolean getHeadTag() const { return FHeadTag; }
  void setHeadTag(Boolean Value) { FHeadTag = Value; }
  const std::string& getTitle() const { return FTitle; }
  void setTitle(const std::string& Value) { FTitle = Value; }
  Boolean getBaseFont() const { return FBaseFont; }
  void setBaseFont(Boolean Value) { FBaseFont = Value; }
  const std::string& getDocType() const { return FDocType; }
  void setDocType(const std::string& Value) { FDocType = Value; }
  TGetSizeEvent OnGetSize;

  // "HTML Format", registered on first use.
  Cardinal ClipboardFormat() override;
  // The document (or, for part of the text, a fragment); see HtmlExport.cpp.
  void getFormattedText(TRiloNavigator* Start, TRiloNavigator* Stop, TStream* Stream, TStringList* List) override;
  // The HTML size of a point size, in double quotes: OnGetSize's answer, or
  // "0" below 5, "7" from 18, else (size - 10) div 2 + 3.
  std::string SizeToString(Integer FontSize);
  void DefineProperties(TFiler* Filer) override;

 private:
  Boolean FBodyTag = true;
  Boolean FHeadTag = true;
  std::string FTitle = "RiloToHtml view";
  Boolean FBaseFont = true;
  std::string FDocType = "-//W3C//DTD HTML 3.2 Final//EN";
};

RILO_END_EXPORTS
