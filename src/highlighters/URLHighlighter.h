// The URL highlighter: finds Web, e-mail, news, file-transfer and other
// addresses, gives each a span styled by its kind with a hand cursor and a
// context number (BaseContext + the prefix's index), and opens the address
// when the span is clicked with the left button.
//
// The prefix table, searched in this order (the index enters the context):
// | idx | prefix        | kind      | begins a word | put in front when opened |
// |   0 | "HTTP://"     | urlWeb    | yes           |                          |
// |   1 | "WWW."        | urlWeb    | yes           | "http://"                |
// |   2 | "MAILTO:"     | urlEmail  | yes           |                          |
// |   3 | "@"           | urlEmail  | no            | "mailto:"                |
// |   4 | "NEWS:"       | urlNNTP   | yes           |                          |
// |   5 | "NNTP://"     | urlNNTP   | yes           |                          |
// |   6 | "FTP://"      | urlFile   | yes           |                          |
// |   7 | "FTP."        | urlFile   | yes           | "ftp://"                 |
// |   8 | "GOPHER://"   | urlOther  | yes           |                          |
// |   9 | "GOPHER."     | urlOther  | yes           | "gopher://"              |
// |  10 | "TELNET://"   | urlOther  | yes           |                          |
// |  11 | "TN3270://"   | urlOther  | yes           |                          |
// |  12 | "WAIS://"     | urlOther  | yes           |                          |
// |  13 | "PROSPERO://" | urlOther  | yes           |                          |
// |  14 | "HTTPS://"    | urlWeb    | yes           |                          |
// An address ends at the first URL separator (TAB, space, '"', '\'', ';', '<',
// '>', '{', '}') or at the paragraph's end.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>

#include "highlight/Highlighter.h"
#include "platform/Classes.h"

enum TURLType : Byte { urlWeb = 0, urlEmail = 1, urlNNTP = 2, urlFile = 3, urlOther = 4 };

using TURLEvent = std::function<Boolean(TObject* Sender, Smallint CurrentContext, TURLType URLType)>;

// One entry of the prefix table above: the prefix in upper case, the kind of
// address it starts, and whether it must begin a word ("@" sits inside one).
struct URLRecord {
  const char* Prefix;  // upper case
  TURLType URLType;
  Boolean BeginsWord;
};
constexpr Integer kURLPrefixCount = 15;
extern const URLRecord URLPrefixes[kURLPrefixCount];
// What goes in front of a span's text when it is opened ("" for none).
const char* URLLaunchPrefix(Integer Index);
// Whether C ends an address.
bool IsURLSeparator(Char C);

namespace URLHighlight {

// The display attributes of one kind of address, with the mouse cursor shown
// over it. OnChange is called when AltFont, Style, Background or Foreground
// change; the cursor is stored without notification.
class THighlightInfo : public TPersistent {
 public:
  THighlightInfo(TFontStyles Style, TColor Background, TColor Foreground, TCursor Cursor);

  Boolean getAltFont() const { return FAltFont; }
  void setAltFont(Boolean Value);
  TFontStyles getStyle() const { return FStyle; }
  void setStyle(TFontStyles Value);
  TColor getBackground() const { return FBackground; }
  void setBackground(TColor Value);
  TColor getForeground() const { return FForeground; }
  void setForeground(TColor Value);
  TCursor getCursor() const { return FCursor; }
  void setCursor(TCursor Value) { FCursor = Value; }

  // From another THighlightInfo of this kind: the four values (not the
  // cursor), then OnChange once; anything else raises EConvertError.
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  TNotifyEvent OnChange;

 private:
  void Changed();
  Boolean FAltFont = false;
  TFontStyles FStyle;
  TColor FBackground = -1;
  TColor FForeground = -1;
  TCursor FCursor = 0;
};

}  // namespace URLHighlight

// Marks the addresses of a memo's text with the attribute set of their kind
// (WebURL, EmailURL, NNTP_URL, FileURL, OtherURL) and opens a clicked one
// through OpenURL when LaunchURLs is on. Scope, Priority and OnURL decide
// whether an address inside other highlighting is marked.
class TURLHighlighter : public TRiloHighlighter {
 public:
  explicit TURLHighlighter(TComponent* AOwner);
  ~TURLHighlighter() override;

  // The window the prefixes are sought in reaches this far around the stretch
  // (the longest prefix and one more).
  static constexpr Integer kSearchReach = 12;
  // The memo's notifications of a click on a span with a context.
  static constexpr Cardinal kLeftClickMessage = 1027;

  void ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  void Loaded() override;
  // Operation 64 from a memo: a left click (message 1027, WParam the span's
  // context, LParam the address of a std::string holding its text, as the
  // memo sends it) on one of this highlighter's spans opens the address.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DefineProperties(TFiler* Filer) override;

  // Re-highlights the attached memos while the component is designed.
  void HighlightChange(TObject* Sender);

  URLHighlight::THighlightInfo* getWebURL() const { return FWebURL; }
  void setWebURL(URLHighlight::THighlightInfo* Value) { FWebURL->Assign(Value); }
  URLHighlight::THighlightInfo* getEmailURL() const { return FEmailURL; }
  void setEmailURL(URLHighlight::THighlightInfo* Value) { FEmailURL->Assign(Value); }
  URLHighlight::THighlightInfo* getNNTP_URL() const { return FNNTP_URL; }
  void setNNTP_URL(URLHighlight::THighlightInfo* Value) { FNNTP_URL->Assign(Value); }
  URLHighlight::THighlightInfo* getFileURL() const { return FFileURL; }
  void setFileURL(URLHighlight::THighlightInfo* Value) { FFileURL->Assign(Value); }
  URLHighlight::THighlightInfo* getOtherURL() const { return FOtherURL; }
  void setOtherURL(URLHighlight::THighlightInfo* Value) { FOtherURL->Assign(Value); }
  URLHighlight::THighlightInfo* InfoFor(TURLType Type) const;

  Integer getBaseContext() const { return FBaseContext; }
  void setBaseContext(Integer Value) { FBaseContext = Value; }
  Boolean getLaunchURLs() const { return FLaunchURLs; }
  void setLaunchURLs(Boolean Value) { FLaunchURLs = Value; }
  Integer getScope() const { return FScope; }
  void setScope(Integer Value);
  Boolean getPriority() const { return FPriority; }
  void setPriority(Boolean Value);

  TURLEvent OnURL;

 private:
  void ScanParagraph(TRiloHighlightMemo& Memo, Integer ParNb, Integer From, Integer To, Integer KeyCount);

  URLHighlight::THighlightInfo* FWebURL = nullptr;
  URLHighlight::THighlightInfo* FEmailURL = nullptr;
  URLHighlight::THighlightInfo* FFileURL = nullptr;
  URLHighlight::THighlightInfo* FNNTP_URL = nullptr;
  URLHighlight::THighlightInfo* FOtherURL = nullptr;
  Integer FBaseContext = 1024;
  Boolean FLaunchURLs = true;
  Integer FScope = 0;
  Boolean FPriority = false;
  TRiloNavigator* FWork[2] = {nullptr, nullptr};
};

RILO_END_EXPORTS
